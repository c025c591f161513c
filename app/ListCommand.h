// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::app {

// "nivlo list": prints the listing of the whole library, read through the
// explanation data service as the library window reads it, one line per
// group heading and per explanation.
int runList(ledger::HostLogin &login, const QStringList &arguments);

}  // namespace nivlo::app
