// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <vector>

namespace nivlo::ledger::storage {

// One numbered step of a dialect's schema: the files NNN_name.sql in
// ledger/storage/sql/<dialect>/, applied in order from the library's version.
// Opening also applies them to a scratch database to learn what a library of
// each version holds, so a migration names its objects without a schema
// (current_schema() where it must name it) and, on PostgreSQL, makes only what
// a session's temporary schema can hold as well (no materialized views).
struct Migration
{
    int version = 0;
    QString sql;
};

// What brings a library of a dialect ("sqlite", "postgresql") from its
// version to the newest: the migrations after it, in order.
struct MigrationPlan
{
    int latest = 0;
    std::vector<Migration> pending;
};

// Raises LedgerError::kLibraryTooNew, naming the library at the location, for
// a library newer than the program.
MigrationPlan planMigrations(const QString &dialect, int currentVersion, const QString &location);

// The migrations of a dialect up to that version, in order: what makes a
// library of that version out of nothing. The check of a library's schema at
// opening applies them to a database of its own and compares.
std::vector<Migration> migrationsUpTo(const QString &dialect, int version);

}  // namespace nivlo::ledger::storage
