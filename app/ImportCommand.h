#pragma once

#include <QStringList>

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::app {

// "nivlo import FILE [--dry-run] [--replace] [--encoding utf-8|gb18030]":
// reads a library file (CSV in UTF-8 or GB18030, or XLSX) and writes its
// groups and explanations into the library in one transaction, under the
// claim of adding explanations so that no other user saves meanwhile. A
// file with any bad row changes nothing: every bad row is printed with its
// line. --dry-run prints what the import would do and changes nothing.
int runImport(ledger::HostLogin &login, const QStringList &arguments);

}  // namespace nivlo::app
