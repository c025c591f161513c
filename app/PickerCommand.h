// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::app {

// The program without a subcommand: opens the explanation library.
int runPicker(ledger::HostLogin &login, const QStringList &arguments);

}  // namespace nivlo::app
