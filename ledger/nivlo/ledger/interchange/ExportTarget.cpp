// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/ExportTarget.h"

#include "nivlo/ledger/interchange/OutputDevice.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/os/FileNames.h"

#include <QCoreApplication>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nivlo::ledger::interchange {

namespace {

// Decides which file an export may replace. The path is followed through its symbolic links to a
// final name, which is then compared with the library and its companion files by device and inode,
// or by folder and name where nothing exists yet. What remains must be a regular file or a name
// still free. Refusals and failures are raised, so a path that is returned has passed every check.
constexpr int kMaxLinks = 40;  // as the kernel follows them

// The files beside a library that are part of it.
const char *const kCompanionSuffixes[] = {"-wal", "-shm", "-journal", "-claims"};

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

struct Identity
{
    dev_t device;
    ino_t inode;
    bool operator==(const Identity &) const = default;
};

// stat() follows links, so two names that lead to one file give equal identities. Empty when the
// file is missing or cannot be examined.
std::optional<Identity> identityOf(const QString &path)
{
    struct stat status {};
    if (::stat(os::fileNameToBytes(path).constData(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // For "/a" the slash is at 0 and the folder is "/", not an empty string.
    return slash <= 0 ? QStringLiteral("/") : path.first(slash);
}

QString nameOf(const QString &path)
{
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

// The path with its folder canonical: links and "..", "." of the folder resolved.
QString canonical(const QString &path)
{
    char resolved[PATH_MAX];
    if (!::realpath(os::fileNameToBytes(folderOf(path)).constData(), resolved))
        raiseWriteFailed(path, reason(errno));
    const QString folder = os::fileNameFromBytes(QByteArray(resolved));
    // The root folder is dropped here, as "/" + "/" + name would give "//name".
    return (folder == u"/" ? QString() : folder) + u'/' + nameOf(path);
}

QString absolute(const QString &path)
{
    return path.startsWith(u'/') ? path : os::currentFolder() + u'/' + path;
}

// Where the chain of links that starts at the path ends: a file that is no link, or none yet.
QString followLinks(const QString &path)
{
    QString current = canonical(absolute(path));
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(os::fileNameToBytes(current).constData(), &status) != 0) {
            // Nothing has this name yet: either a new file or the end of a dangling link, and the
            // export will create it there.
            if (errno == ENOENT)
                return current;
            raiseWriteFailed(path, reason(errno));
        }
        if (!S_ISLNK(status.st_mode))
            return current;
        // Forty links are followed; if the name reached after them is a link too, the chain counts
        // as a loop. This also ends links that point at each other.
        if (links == kMaxLinks)
            raiseWriteFailed(path, reason(ELOOP));
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t size = ::readlink(os::fileNameToBytes(current).constData(), target.data(),
                                        std::size_t(target.size()));
        if (size < 0)
            raiseWriteFailed(path, reason(errno));
        // readlink() writes no terminating zero, so the length it returns is what bounds the name.
        target.truncate(size);
        const QString next = os::fileNameFromBytes(target);
        // A relative link counts from the folder that holds it, not from the current folder: /a/l
        // leading to ../b/f becomes /a/../b/f, which canonical() resolves.
        current = canonical(next.startsWith(u'/') ? next : folderOf(current) + u'/' + next);
    }
}

[[noreturn]] void raiseRefused(const QString &message)
{
    storage::raiseLedgerError(storage::LedgerError::kExportRefused, message);
}

// Whether the file at the target, there or not yet, is one of the library's:
// the same file, or a file of the same name in the same folder.
bool isLibraryFile(const QString &target, const QString &libraryLocation)
{
    std::vector<QString> files;
    // Companion names are formed beside both the location as given and the file its links end on,
    // since the two may lie in different folders.
    for (const QString &library : {libraryLocation, followLinks(libraryLocation)}) {
        files.push_back(library);
        for (const char *suffix : kCompanionSuffixes)
            files.push_back(library + QLatin1String(suffix));
    }
    const std::optional<Identity> file = identityOf(target);
    const std::optional<Identity> folder = identityOf(folderOf(target));
    for (const QString &companion : files) {
        if (file && identityOf(companion) == file)
            return true;
        // A companion that does not exist now has no inode to compare. With a library /d/lib, a
        // new export to /d/lib-wal is caught by its folder's identity and its name.
        if (!file && folder && identityOf(folderOf(companion)) == folder &&
            nameOf(companion) == nameOf(target))
            return true;
    }
    return false;
}

}  // namespace

QString exportTarget(const QString &path, const QString &libraryLocation)
{
    const QString target = followLinks(path);
    // A library on a server is not compared with the target, and its location is not followed as a
    // path.
    if (!storage::isServerLocation(libraryLocation) && isLibraryFile(target, libraryLocation))
        raiseRefused(QCoreApplication::translate(
                         "ledger", "“%1”是摘要库本身或它的附属文件，不能导出到这里，否则摘要库会被毁掉")
                         .arg(storage::shownLocation(path)));
    struct stat status {};
    if (::stat(os::fileNameToBytes(target).constData(), &status) == 0 && !S_ISREG(status.st_mode))
        raiseRefused(QCoreApplication::translate(
                         "ledger", "“%1”不是普通文件，不能导出到这里（设备、管道和文件夹都不行）")
                         .arg(storage::shownLocation(path)));
    return target;
}

}  // namespace nivlo::ledger::interchange
