/*
 * Opens libraries by location and shares them within the process. A location is turned into a key,
 * and the table behind openLibraries() gives the storage already open under it; otherwise a
 * PostgreSQL or SQLite storage is made and kept until closeLibraries() empties the table.
 */
#include "ledger/storage/Libraries.h"

#include "ledger/storage/LedgerErrors.h"
#include "ledger/storage/postgresql/PgStorage.h"
#include "ledger/storage/sqlite/SqliteStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace nivlo::ledger {

namespace {

QHash<QString, StoragePtr> &openLibraries()
{
    static QHash<QString, StoragePtr> libraries;
    return libraries;
}

StoragePtr openFile(const QString &path)
{
    const QFileInfo file(path);
    // SQLite creates a missing database file but not its folder. mkpath also succeeds when the
    // folder is already there.
    if (!QDir().mkpath(file.absolutePath()))
        raiseLedgerError(LedgerError::LibraryUnavailable,
                         QCoreApplication::translate("ledger", "无法创建摘要库所在的文件夹 %1")
                             .arg(file.absolutePath()));
    return std::make_shared<sqlite::SqliteStorage>(path);
}

}  // namespace

QString defaultLibraryLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/nivlo/ledger.sqlite");
}

bool isServerLocation(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

bool carriesPassword(const QString &location)
{
    return isServerLocation(location) && postgresql::carriesSecret(location);
}

StoragePtr openLibrary(const QString &location)
{
    const QString given = location.isEmpty() ? defaultLibraryLocation() : location;
    const bool onServer = isServerLocation(given);
    // File paths are made absolute and cleaned, so "data/../a.sqlite" and "a.sqlite" share one
    // storage. Server addresses are compared as given.
    const QString key = onServer ? given : QDir::cleanPath(QFileInfo(given).absoluteFilePath());
    // Looking up a new key inserts a null entry, which the code below fills through this
    // reference.
    StoragePtr &library = openLibraries()[key];
    if (!library) {
        try {
            if (onServer)
                library = std::make_shared<postgresql::PgStorage>(key);
            else
                library = openFile(key);
        } catch (...) {
            // Takes the null entry out again after a failed opening; library must not be used past
            // this point, as its entry is gone.
            openLibraries().remove(key);
            throw;
        }
    }
    return library;
}

void closeLibraries()
{
    // Only the table's references are dropped: a storage that a caller still holds lives on, and
    // the next openLibrary makes a new one.
    openLibraries().clear();
}

}  // namespace nivlo::ledger
