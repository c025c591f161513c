// SPDX-License-Identifier: Apache-2.0
#include "bench/ledger/ImportRows.h"

#include "nivlo/ledger/storage/postgresql/PgConnection.h"
#include "nivlo/ledger/storage/sqlite/SqliteConnection.h"

#include <vector>

namespace nivlo::bench {

// Derives each row from its number alone, so that both overloads of insertImportRows write the
// same content. Each overload inserts the groups first and collects the ids the database assigned,
// because the explanations that follow refer to them.
QString importGroupName(int group)
{
    return QStringLiteral("费用类别%1").arg(group);
}

QString importCode(int row)
{
    // The offset keeps the codes at seven digits, so they sort as text in row order: row 42
    // becomes E1000042.
    return QStringLiteral("E%1").arg(1000000 + row);
}

QString importText(int row)
{
    return QStringLiteral("支付第%1号合同的货款及相关运杂费").arg(row);
}

void insertImportRows(ledger::storage::sqlite::Connection &db)
{
    ledger::storage::sqlite::WriteTransaction transaction(db);
    std::vector<qint64> groups;
    for (int group = 0; group < kImportGroups; ++group) {
        db.prepare("INSERT INTO explanation_groups (name) VALUES (?1)")
            .bind(1, importGroupName(group))
            .run();
        groups.push_back(db.lastInsertId());
    }
    // Row 2005 lands in groups[5] and collects. As kImportGroups is even, the rows of a group are
    // all odd or all even, so a group collects entirely or not at all.
    for (int row = 0; row < kImportExplanations; ++row)
        db.prepare(
              "INSERT INTO explanations (code, text, group_id, is_collect) "
              "VALUES (?1, ?2, ?3, ?4)")
            .bind(1, importCode(row))
            .bind(2, importText(row))
            .bind(3, groups[std::size_t(row % kImportGroups)])
            .bind(4, qint32(row % 2))
            .run();
    transaction.commit();
}

void insertImportRows(ledger::storage::postgresql::Connection &db)
{
    db.exec("BEGIN");
    std::vector<qint64> groups;
    for (int group = 0; group < kImportGroups; ++group)
        groups.push_back(db.exec("INSERT INTO explanation_groups (name) VALUES ($1) RETURNING id",
                                 {importGroupName(group)})
                             .integer(0, 0));
    for (int row = 0; row < kImportExplanations; ++row)
        db.exec(
            "INSERT INTO explanations (code, text, group_id, is_collect) "
            "VALUES ($1, $2, $3, $4)",
            {importCode(row), importText(row), groups[std::size_t(row % kImportGroups)],
             qint32(row % 2)});
    db.exec("COMMIT");
}

}  // namespace nivlo::bench
