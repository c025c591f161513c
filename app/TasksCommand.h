// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::app {

// "nivlo tasks": lists the claims of task control in use (id, function,
// user, computer, since). "nivlo tasks clear ID": ends one, as an
// administrator does for a claim that a user left behind.
int runTasks(ledger::HostLogin &login, const QStringList &arguments);

}  // namespace nivlo::app
