// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QString>

namespace nivlo::testing {

// A Chinese text of the component under the key by which it asks the host's
// resource loader for it, and the file it is written in.
struct ComponentText
{
    QString key;
    QString file;
};

// The key of a source text: apostrophes turned to blanks, blanks trimmed
// from both ends.
QString lookupKey(QString text);

// Every Chinese string literal of the component's sources (component/ under
// the source folder), in the order of the files and of the literals in each.
QList<ComponentText> componentTexts(const QString &sourceDir);

}  // namespace nivlo::testing
