// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/JsonWriter.h"

#include "nivlo/ledger/interchange/OutputDevice.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace nivlo::ledger::interchange {

void writeJson(const std::vector<LibraryRow> &rows, QIODevice &out)
{
    QJsonArray groups;
    QJsonObject group;
    QJsonArray explanations;
    const auto closeGroup = [&] {
        // Empty only before the first row, so there is nothing to close yet; without rows the
        // result is an empty "groups" array.
        if (group.isEmpty())
            return;
        group.insert(QStringLiteral("explanations"), explanations);
        groups.append(group);
        explanations = QJsonArray();
    };
    for (const LibraryRow &row : rows) {
        // Compares with the open group only: rows ordered A, B, A give three objects, the last a
        // second one for A.
        if (group.isEmpty() || group.value(QStringLiteral("name")).toString() != row.group) {
            closeGroup();
            group = {{QStringLiteral("name"), row.group}};
        }
        // A group-only row has by now opened its group, which is then written with an empty array.
        if (!row.isGroupOnly())
            explanations.append(QJsonObject{{QStringLiteral("code"), row.code},
                                            {QStringLiteral("text"), row.text},
                                            {QStringLiteral("collect"), row.collect.value_or(0)}});
    }
    closeGroup();
    // The whole document is built in memory before the first byte goes out.
    writeAll(out, QJsonDocument(QJsonObject{{QStringLiteral("groups"), groups}}).toJson());
}

}  // namespace nivlo::ledger::interchange
