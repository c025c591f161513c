// SPDX-License-Identifier: Apache-2.0
#include "bench/ledger/LibraryFill.h"

#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"

#include <vector>

namespace nivlo::bench {

using ledger::storage::sqlite::SqliteStorage;

// Has the storage layer create the library, then refills it over that storage's own connection and
// returns the storage. Groups go in first, since the explanations carry the ids the database gave
// them.
std::shared_ptr<SqliteStorage>
createFilledLibrary(const QString &path,
                    int groups,
                    int count,
                    const std::function<FilledExplanation(int)> &explanation)
{
    // The path has to lead to a SQLite library, as the cast yields null for another kind of
    // storage.
    auto storage = std::dynamic_pointer_cast<SqliteStorage>(
        ledger::storage::createLibrary(path, ledger::storage::Opening::NewStandard));
    auto &connection = storage->connection();
    ledger::storage::sqlite::WriteTransaction transaction(connection);
    // Groups already present stay beside the new ones, so the new ids need not start at 1.
    connection.execute(QStringLiteral("DELETE FROM explanations"));
    auto &addGroup = connection.prepare("INSERT INTO explanation_groups (name) VALUES (?1)");
    std::vector<qint64> groupIds;
    for (int g = 0; g < groups; ++g) {
        addGroup.bind(1, QStringLiteral("类别%1").arg(g)).run();
        groupIds.push_back(connection.lastInsertId());
    }
    auto &add = connection.prepare(
        "INSERT INTO explanations (code, text, group_id, is_collect) VALUES (?1, ?2, ?3, ?4)");
    for (int i = 0; i < count; ++i) {
        // made.group must lie between 0 and groups - 1, as it indexes groupIds unchecked.
        const FilledExplanation made = explanation(i);
        add.bind(1, made.code)
            .bind(2, made.text)
            .bind(3, groupIds[std::size_t(made.group)])
            .bind(4, qint64(made.collect))
            .run();
    }
    transaction.commit();
    return storage;
}

}  // namespace nivlo::bench
