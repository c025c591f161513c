// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

namespace nivlo::testing {

// One string literal of a C++ source: its text (escapes resolved, adjacent
// literals joined as the compiler joins them) and the code just before it.
struct SourceLiteral
{
    QString text;
    QString before;
};

// Every string literal of a C++ source, outside comments and character literals.
QList<SourceLiteral> stringLiterals(const QString &source);

// Whether the text holds a Chinese character.
bool hasChinese(const QString &text);

// Every C++ file (.cpp, .h) under the folders below root: its path relative to
// root and its text, in the order of the paths.
QList<std::pair<QString, QString>> sourceFiles(const QString &root, const QStringList &folders);

}  // namespace nivlo::testing
