#pragma once

#include <QString>

#include <vector>

namespace nivlo::ledger::storage {

// One numbered step of a dialect's schema: the files NNN_name.sql in
// ledger/storage/sql/<dialect>/, applied in order from the library's version.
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

}  // namespace nivlo::ledger::storage
