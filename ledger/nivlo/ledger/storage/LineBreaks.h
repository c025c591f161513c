// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"

#include <QString>

namespace nivlo::ledger::storage {

// Characters that break a line of text or act on a terminal: control
// characters (line feed, carriage return, tab, escape, C1 controls) and the
// Unicode line and paragraph separators. A text holding one would break every
// one-line output of it; the dialogs' text boxes cannot enter them.
NIVLO_HOST_EXPORT bool breaksLine(QChar c);
NIVLO_HOST_EXPORT bool holdsLineBreak(const QString &text);

// The text on one line with nothing hidden: a backslash doubled, a tab, a
// newline and a carriage return as \t, \n and \r, every other breaking
// character as \u followed by four hexadecimal digits.
NIVLO_HOST_EXPORT QString escapedLine(const QString &text);

}  // namespace nivlo::ledger::storage
