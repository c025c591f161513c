#pragma once

#include <QString>

namespace nivlo::ledger::storage {

// Characters that break a line of text or act on a terminal: control
// characters (line feed, carriage return, tab, escape, C1 controls) and the
// Unicode line and paragraph separators. A text holding one would break every
// one-line output of it; the dialogs' text boxes cannot enter them.
bool breaksLine(QChar c);
bool holdsLineBreak(const QString &text);

}  // namespace nivlo::ledger::storage
