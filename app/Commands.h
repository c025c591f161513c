// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "app/CommandLine.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::app {

// One subcommand of the program. A command that shows windows runs with a
// full application object; the others run without a display.
struct Command
{
    QString name;  // empty: the program without a subcommand
    bool needsWindows = false;
    // Runs with the user logged in and the command's own arguments;
    // returns the exit code (app/ExitCodes.h).
    std::function<int(ledger::HostLogin &login, const QStringList &arguments)> run;
    // Set instead of run for a command that opens no library to log in to
    // (init makes one).
    std::function<int(const Options &options)> runWithoutLogin = nullptr;
};

// Every subcommand, in the order of the usage text.
const std::vector<Command> &commands();
// The command of that name, or nullptr.
const Command *findCommand(const QString &name);

}  // namespace nivlo::app
