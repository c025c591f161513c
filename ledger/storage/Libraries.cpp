#include "ledger/storage/Libraries.h"

#include "ledger/storage/LedgerErrors.h"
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

StoragePtr openLibrary(const QString &location)
{
    const QString given = location.isEmpty() ? defaultLibraryLocation() : location;
    if (isServerLocation(given))
        raiseLedgerError(
            LedgerError::UnsupportedLocation,
            QCoreApplication::translate("ledger", "本程序不支持数据库服务器上的摘要库"));
    const QString key = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
    StoragePtr &library = openLibraries()[key];
    if (!library) {
        try {
            library = openFile(key);
        } catch (...) {
            openLibraries().remove(key);
            throw;
        }
    }
    return library;
}

void closeLibraries()
{
    openLibraries().clear();
}

}  // namespace nivlo::ledger
