// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::app {

// nivlo history [CODE] [--since DATE] [--user NAME] [--batch N] [--json]:
// the changes of the library, newest first, one a line; exit 1 when none.
int runHistory(ledger::HostLogin &login, const QStringList &arguments);

}  // namespace nivlo::app
