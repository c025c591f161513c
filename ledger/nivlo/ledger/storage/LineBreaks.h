#pragma once

#include <QString>

namespace nivlo::ledger::storage {

// Characters that break a line of text or act on a terminal: control
// characters (line feed, carriage return, tab, escape, C1 controls) and the
// Unicode line and paragraph separators. A text holding one would break every
// one-line output of it; the dialogs' text boxes cannot enter them.
bool breaksLine(QChar c);
bool holdsLineBreak(const QString &text);

// The text on one line with nothing hidden: a backslash doubled, a tab, a
// newline and a carriage return as \t, \n and \r, every other breaking
// character as \u followed by four hexadecimal digits.
QString escapedLine(const QString &text);

}  // namespace nivlo::ledger::storage
