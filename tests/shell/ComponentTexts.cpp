// SPDX-License-Identifier: Apache-2.0
#include "tests/shell/ComponentTexts.h"

#include "tests/shell/SourceLiterals.h"

namespace nivlo::testing {

// Finds the component's Chinese literals and turns them into lookup keys; a text written twice
// yields two entries.
QString lookupKey(QString text)
{
    text.replace(u'\'', u' ');
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    // Testing against first stops a text of blanks alone here with both ends equal, so its key is
    // empty rather than a negative length.
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

QList<ComponentText> componentTexts(const QString &sourceDir)
{
    QList<ComponentText> texts;
    for (const auto &[path, source] : sourceFiles(sourceDir, {QStringLiteral("component")})) {
        for (const SourceLiteral &literal : stringLiterals(source)) {
            if (hasChinese(literal.text))
                texts.append({lookupKey(literal.text), path});
        }
    }
    return texts;
}

}  // namespace nivlo::testing
