// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <vector>

namespace nivlo::testing {

// Explanation texts that a writer or reader of library files can get wrong.
inline const std::vector<QString> &oddTexts()
{
    static const std::vector<QString> texts = {
        QStringLiteral("他说\"好\""),   QStringLiteral("a,b;c"),        QStringLiteral("100%"),
        QStringLiteral("C:\\账\\"),     QStringLiteral("  前后空格  "), QStringLiteral("表情😀与𠀀"),
        QStringLiteral("\"开头的引号"), QStringLiteral("'单引号'"),     QStringLiteral("=1+2"),
        QStringLiteral("<b>&amp;</b>"),
        // What a spreadsheet program would evaluate, and texts that already
        // look like the guard against it.
        QStringLiteral("=HYPERLINK(\"http://example.invalid\",\"点我\")"),
        QStringLiteral("+86 电话"),     QStringLiteral("-负数"),        QStringLiteral("@SUM(A1)"),
        QStringLiteral("'=已是文本"),   QStringLiteral("''+2"),
    };
    return texts;
}

}  // namespace nivlo::testing
