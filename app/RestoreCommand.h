// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::app {

// nivlo restore CHANGE | --import N: puts back the record of a change of the
// history, or everything that the batch N (an import) changed, and prints the
// changes that made it so.
int runRestore(ledger::HostLogin &login, const QStringList &arguments);

}  // namespace nivlo::app
