// SPDX-License-Identifier: Apache-2.0
#pragma once

class QString;

namespace nivlo::automation {
class Error;
}  // namespace nivlo::automation

namespace nivlo::app {

// The exit codes of every command of the program.
namespace ExitCode {
inline constexpr int kDone = 0;                // done; the picker: an explanation was chosen
inline constexpr int kNothingChosen = 1;       // the picker was cancelled; nothing matched
inline constexpr int kUsageError = 2;          // the command line was refused
inline constexpr int kLibraryUnavailable = 3;  // the library cannot be opened or read
inline constexpr int kWriteRefused = 4;        // a write was refused: read-only, a check, a claim
}  // namespace ExitCode

// The exit code of a command that ended with the error.
int exitCodeOf(const automation::Error &error);

// How a subcommand is used: its name and its usage lines, each ending in a
// line feed.
struct CommandUsage
{
    const char *command;
    const char *lines;

    // Says on standard error why the command line of "nivlo COMMAND" was
    // refused, then how the command is used; returns ExitCode::kUsageError.
    int refuse(const QString &reason) const;
};

}  // namespace nivlo::app
