// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::app {

// nivlo settings [NAME [VALUE]]: the settings of the library, one
// "NAME<TAB>VALUE" a line; one of them; or that one set to VALUE. The one
// setting is history-days, how many days the history keeps a batch.
int runSettings(ledger::HostLogin &login, const QStringList &arguments);

}  // namespace nivlo::app
