// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "app/CommandLine.h"

namespace nivlo::app {

// "nivlo init [LIBRARY] [--empty]": creates a library at the location (the
// one of --db, NIVLO_DB or the default where none is given), with the
// standard explanations unless --empty. A location that holds anything
// already is refused and left as it is.
int runInit(const Options &options);

}  // namespace nivlo::app
