/*
 * Reads a dialect's schema steps from SQL scripts in the program's Qt resources and returns them
 * sorted by version; nothing is run here.
 */
#include "ledger/storage/Migrations.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace nivlo::ledger {

std::vector<Migration> migrationsOf(const QString &dialect)
{
    const QDir folder(QStringLiteral(":/nivlo/sql/") + dialect);
    std::vector<Migration> migrations;
    for (const QString &name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The digits before the first "_" are the version: 012_name.sql gives 12.
        migrations.push_back(
            {name.section(QLatin1Char('_'), 0, 0).toInt(), QString::fromUtf8(file.readAll())});
    }
    std::sort(migrations.begin(), migrations.end(),
              [](const Migration &a, const Migration &b) { return a.version < b.version; });
    return migrations;
}

}  // namespace nivlo::ledger
