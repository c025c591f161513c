#pragma once

#include <QString>

#include <vector>

namespace nivlo::ledger {

// One numbered step of a dialect's schema: the files NNN_name.sql in
// ledger/storage/sql/<dialect>/, applied in order from the library's version.
struct Migration
{
    int version = 0;
    QString sql;
};

// The migrations of a dialect ("sqlite", "postgresql"), by version.
std::vector<Migration> migrationsOf(const QString &dialect);

}  // namespace nivlo::ledger
