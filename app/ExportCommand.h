// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::app {

// "nivlo export [--format csv|xlsx|json] [FILE|-]": interchange::exportLibrary
// to the file or to standard output (CSV and JSON; "-" or no FILE). The
// format follows --format, else the file's extension, else CSV.
int runExport(ledger::HostLogin &login, const QStringList &arguments);

}  // namespace nivlo::app
