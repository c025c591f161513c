// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace nivlo::app {

// Runs the program's command line: reads the options, logs the user in and
// runs the subcommand. Returns the exit code (app/ExitCodes.h).
int runProgram(int argc, char *argv[]);

}  // namespace nivlo::app
