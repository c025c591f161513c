// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/Libraries.h"

#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/postgresql/PgStorage.h"
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"
#include "nivlo/automation/Error.h"
#include "nivlo/os/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace nivlo::ledger::storage {

namespace {

// Keeps a process-wide table of open libraries, keyed by normalized location, and chooses the back
// end for a new one from the form of that location. openLibrary and createLibrary both turn the
// location into a key and look in the table; on a miss they go through keptLibrary to makeStorage.
// The table has no lock, so calls that reach it must come from one thread. After closeLibraries
// the next request opens anew.
QHash<QString, StoragePtr> &openLibraries()
{
    static QHash<QString, StoragePtr> libraries;
    return libraries;
}

// Only ENOENT counts as absence. On other errors, such as a folder that may not be searched, the
// answer is true, so openLibrary tries to open what is there instead of creating a library.
bool fileExists(const QString &path)
{
    struct stat status = {};
    return stat(os::fileNameToBytes(path).constData(), &status) == 0 || errno != ENOENT;
}

bool isFolder(const QByteArray &path)
{
    struct stat status = {};
    return stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// mkdir -p, on the bytes of the name.
void makeFolders(const QString &folder)
{
    const QByteArray bytes = os::fileNameToBytes(folder);
    // Starting at 1 skips the root slash: "/a/b" gives "/a", then end is -1 and the whole path is
    // made as the last step.
    for (qsizetype end = bytes.indexOf('/', 1);; end = bytes.indexOf('/', end + 1)) {
        const QByteArray part = end < 0 ? bytes : bytes.left(end);
        if (!isFolder(part) && mkdir(part.constData(), 0777) != 0)
            raiseLibraryError(
                LedgerError::kLibraryUnavailable,
                QCoreApplication::translate("ledger", "无法创建摘要库所在的文件夹 %1"), folder,
                QCoreApplication::translate("ledger", "请检查您是否有权限在其上一级文件夹中写入"),
                QString::fromLocal8Bit(std::strerror(errno)));
        if (end < 0)
            return;
    }
}

// SQLite's side files go too, since a journal left behind could be applied to a later database of
// the same name. A name that does not exist only makes unlink fail, which is ignored.
void removeHalfMadeFile(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        unlink((os::fileNameToBytes(path) + suffix).constData());
}

StoragePtr makeStorage(const QString &key, Opening opening, const QString &standardLanguage)
{
    if (isServerLocation(key))
        return std::make_shared<postgresql::PgStorage>(key, opening, Clocks::system(),
                                                       standardLanguage);
    if (opening == Opening::Existing)
        return std::make_shared<sqlite::SqliteStorage>(key, opening);
    makeFolders(QFileInfo(key).path());
    try {
        return std::make_shared<sqlite::SqliteStorage>(key, opening, Clocks::system(),
                                                       standardLanguage);
    } catch (const automation::Error &error) {
        // With kLibraryExists the file was there before this call, so it must not be deleted.
        if (error.number() != LedgerError::kLibraryExists)
            removeHalfMadeFile(key);
        throw;
    }
}

StoragePtr &keptLibrary(const QString &key, Opening opening, const QString &standardLanguage)
{
    // operator[] inserts a null entry at once; it is removed on failure, or createLibrary would
    // find the key and report a library that was never opened. The reference points into the
    // table, so callers copy it before the table changes.
    StoragePtr &library = openLibraries()[key];
    if (!library) {
        try {
            library = makeStorage(key, opening, standardLanguage);
        } catch (...) {
            openLibraries().remove(key);
            throw;
        }
    }
    return library;
}

}  // namespace

QString defaultLibraryLocation()
{
    return os::fileNameFromBytes(QFile::encodeName(
               QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))) +
           QStringLiteral("/nivlo/ledger.sqlite");
}

bool isServerLocation(const QString &location)
{
    // "books=old.sqlite" matches and is taken for a server, while the hyphen in
    // "books-2=old.sqlite" stops the match and leaves a file path.
    static const QRegularExpression kKeywordValue(QStringLiteral("^\\s*[A-Za-z_]+\\s*="));
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive) ||
           kKeywordValue.match(location).hasMatch();
}

bool carriesPassword(const QString &location)
{
    return isServerLocation(location) && postgresql::carriesSecret(location);
}

bool isReadableServerLocation(const QString &location)
{
    return isServerLocation(location) && postgresql::isReadable(location);
}

QString libraryKey(const QString &location)
{
    if (isServerLocation(location))
        return location;
    // cleanPath works on the text alone: from /home/u, "a/../b.sqlite" becomes "/home/u/b.sqlite",
    // but symbolic links are not resolved.
    const QString absolute =
        location.startsWith(u'/') ? location : os::currentFolder() + u'/' + location;
    return QDir::cleanPath(absolute);
}

StoragePtr openLibrary(const QString &location, const QString &standardLanguage)
{
    const QString key = libraryKey(location.isEmpty() ? defaultLibraryLocation() : location);
    if (const StoragePtr &open = openLibraries().value(key))
        return open;
    // Only the default library comes into being by itself, on the first start.
    const bool firstStart = key == libraryKey(defaultLibraryLocation()) && !fileExists(key);
    return keptLibrary(key, firstStart ? Opening::NewStandard : Opening::Existing,
                       standardLanguage);
}

StoragePtr createLibrary(const QString &location,
                         Opening contents,
                         const QString &standardLanguage)
{
    const QString key = libraryKey(location);
    if (openLibraries().contains(key))
        raiseLibraryExists(key);
    return keptLibrary(key, contents, standardLanguage);
}

void closeLibraries()
{
    openLibraries().clear();
}

}  // namespace nivlo::ledger::storage
