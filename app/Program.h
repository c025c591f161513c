#pragma once

namespace nivlo::app {

// Runs the program's command line: reads the options, logs the user in and
// runs the subcommand. Returns the exit code: 0 done, 1 failed, 2 the command
// line was refused.
int runProgram(int argc, char *argv[]);

}  // namespace nivlo::app
