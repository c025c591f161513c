// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/SpreadsheetText.h"

namespace nivlo::ledger::interchange {

namespace {

constexpr char16_t kGuard = u'\'';

// Whether the text, past the apostrophes it begins with, begins a formula:
// told alike in UTF-16 and in UTF-8, where each of these characters is one
// byte that no other character's bytes contain.
template <typename Text>
bool readsAsFormula(Text text, qsizetype from)
{
    qsizetype at = from;
    while (at < text.size() && text[at] == kGuard)
        ++at;
    if (at == text.size())
        return false;
    const auto c = text[at];
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

}  // namespace

bool needsGuard(QByteArrayView utf8)
{
    return readsAsFormula(utf8, 0);
}

QString unguardedCell(const QString &cell)
{
    return cell.startsWith(QChar(kGuard)) && readsAsFormula(QStringView(cell), 1) ? cell.mid(1)
                                                                                   : cell;
}

}  // namespace nivlo::ledger::interchange
