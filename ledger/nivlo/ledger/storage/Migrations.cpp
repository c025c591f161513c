// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/Migrations.h"

#include "nivlo/ledger/storage/LedgerErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace nivlo::ledger::storage {

namespace {

// Loads a dialect's schema migrations from the program's Qt resources and selects those a library
// needs. migrationsOf reads the whole set in version order, and both public functions cut it at a
// version: planMigrations keeps what comes after it, migrationsUpTo what leads up to and includes
// it.
std::vector<Migration> migrationsOf(const QString &dialect)
{
    const QDir folder(QStringLiteral(":/nivlo/sql/") + dialect);
    std::vector<Migration> migrations;
    for (const QString &name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The digits before the first underscore are the version, so "012_name.sql" is 12; a
        // prefix that is no number gives 0.
        migrations.push_back(
            {name.section(QLatin1Char('_'), 0, 0).toInt(), QString::fromUtf8(file.readAll())});
    }
    // Sorted by number, since by name "10_" would come before "9_".
    std::sort(migrations.begin(), migrations.end(),
              [](const Migration &a, const Migration &b) { return a.version < b.version; });
    return migrations;
}

}  // namespace

MigrationPlan planMigrations(const QString &dialect, int currentVersion, const QString &location)
{
    std::vector<Migration> all = migrationsOf(dialect);
    MigrationPlan plan;
    // Without migrations latest is 0, and a library of any higher version is refused below.
    plan.latest = all.empty() ? 0 : all.back().version;
    if (currentVersion > plan.latest)
        raiseLibraryError(
            LedgerError::kLibraryTooNew,
            QCoreApplication::translate("ledger", "摘要库 %1 的版本比本程序新，没有打开"), location,
            QCoreApplication::translate("ledger", "请升级本程序后再打开这个摘要库"),
            QCoreApplication::translate("ledger", "摘要库的版本是%1，本程序支持到%2")
                .arg(currentVersion)
                .arg(plan.latest));
    for (Migration &migration : all)
        if (migration.version > currentVersion)
            plan.pending.push_back(std::move(migration));
    return plan;
}

std::vector<Migration> migrationsUpTo(const QString &dialect, int version)
{
    std::vector<Migration> all = migrationsOf(dialect);
    std::erase_if(all, [version](const Migration &migration) { return migration.version > version; });
    return all;
}

}  // namespace nivlo::ledger::storage
