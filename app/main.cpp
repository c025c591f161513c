// SPDX-License-Identifier: Apache-2.0
#include "app/Program.h"

// The nivlo program: a small ledger client around the explanation library.
int main(int argc, char *argv[])
{
    return nivlo::app::runProgram(argc, argv);
}
