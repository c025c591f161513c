// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::app {

// "nivlo find QUERY [--limit N] [--json]": the explanations the library
// window's search finds for QUERY, best first, ranked with the user's own
// picks: one "code - text" a line, or with --json an array of objects with
// code, text, group, id and score. Exit 0 with matches, 1 without.
int runFind(ledger::HostLogin &login, const QStringList &arguments);

}  // namespace nivlo::app
