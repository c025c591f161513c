// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::app {

// "nivlo import FILE [--dry-run] [--replace] [--encoding utf-8|gb18030]":
// interchange::importLibrary on the file, printing its report: what the
// import does (or, with --dry-run, would do) and every bad row with its line.
int runImport(ledger::HostLogin &login, const QStringList &arguments);

}  // namespace nivlo::app
