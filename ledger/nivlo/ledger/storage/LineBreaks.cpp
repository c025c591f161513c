// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/LineBreaks.h"

#include <algorithm>

namespace nivlo::ledger::storage {

bool breaksLine(QChar c)
{
    // The characters of the categories Other_Control (C0 and C1 controls),
    // Separator_Line and Separator_Paragraph, which Unicode keeps fixed, told
    // without looking the category up for every character of every text.
    const char16_t unit = c.unicode();
    return unit < 0x20 || (unit >= 0x7f && unit <= 0x9f) || unit == 0x2028 || unit == 0x2029;
}

bool holdsLineBreak(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), breaksLine);
}

QString escapedLine(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (breaksLine(c))
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace nivlo::ledger::storage
