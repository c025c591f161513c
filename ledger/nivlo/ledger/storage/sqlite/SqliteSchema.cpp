// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/sqlite/SqliteSchema.h"

#include "nivlo/ledger/storage/Migrations.h"
#include "nivlo/ledger/storage/SchemaCheck.h"
#include "nivlo/ledger/storage/sqlite/SqliteConnection.h"

#include <map>
#include <mutex>

namespace nivlo::ledger::storage::sqlite {

namespace {

// Compares the schema stored in a library file with the one that the program's own migrations
// make. Both sides are read by the same query and keyed by type and name, so they can be compared
// object by object. The expected side is built in a scratch database and kept for the life of the
// process.
SchemaObjects schemaOf(Connection &connection)
{
    Statement &select = connection.prepare(
        "SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_schema "
        "WHERE NOT (type = 'table' AND name IN ('sqlite_stat1', 'sqlite_stat4'))");
    SchemaObjects objects;
    while (select.next())
        objects[{select.text(0), select.text(1)}] = select.text(2) + u' ' + select.text(3);
    select.reset();
    return objects;
}

const SchemaObjects &expectedSchema(int version)
{
    static std::mutex guard;
    static std::map<int, SchemaObjects> made;
    const std::lock_guard lock(guard);
    const auto found = made.find(version);
    if (found != made.end())
        return found->second;
    Connection scratch{Connection::InMemory{}};
    for (const Migration &migration : migrationsUpTo(QStringLiteral("sqlite"), version))
        scratch.execute(migration.sql);
    // Stored while the lock is held; a map keeps its elements in place, so the reference stays
    // good when other versions are added.
    return made[version] = schemaOf(scratch);
}

}  // namespace

void requireOwnSchema(Connection &connection, int version)
{
    requireSchema(schemaOf(connection), expectedSchema(version), connection.path());
}

}  // namespace nivlo::ledger::storage::sqlite
