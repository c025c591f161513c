// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArrayView>
#include <QString>

namespace nivlo::ledger::interchange {

// A spreadsheet program evaluates a CSV cell that begins with "=", "+", "-",
// "@", a tab or a carriage return as a formula (=HYPERLINK(...), =cmd|...).
// Such a cell is written with an apostrophe before it, which the program
// shows as text; so that the rule can be undone, a cell that begins with
// apostrophes and then one of those characters gets one more. Reading takes
// one apostrophe off exactly such a cell, so every text comes back as it
// was written out, one that really begins with an apostrophe included.
// Whether a text (in UTF-8) is written with that apostrophe before it.
bool needsGuard(QByteArrayView utf8);
QString unguardedCell(const QString &cell);

}  // namespace nivlo::ledger::interchange
