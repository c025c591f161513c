// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/SpreadsheetText.h"

namespace nivlo::ledger::interchange {

namespace {

constexpr QChar kGuard = u'\'';

bool startsFormula(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// Whether the text, past the apostrophes it begins with, begins a formula.
bool readsAsFormula(const QString &text, qsizetype from)
{
    qsizetype at = from;
    while (at < text.size() && text[at] == kGuard)
        ++at;
    return at < text.size() && startsFormula(text[at]);
}

}  // namespace

QString guardedCell(const QString &text)
{
    return readsAsFormula(text, 0) ? kGuard + text : text;
}

QString unguardedCell(const QString &cell)
{
    return cell.startsWith(kGuard) && readsAsFormula(cell, 1) ? cell.mid(1) : cell;
}

}  // namespace nivlo::ledger::interchange
