// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/sqlite/LibraryFileName.h"

#include "nivlo/os/FileNames.h"

#include <QByteArray>
#include <QDir>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace nivlo::ledger::storage::sqlite {

namespace {

QByteArray realPath(const QByteArray &path)
{
    char resolved[PATH_MAX];
    return realpath(path.constData(), resolved) ? QByteArray(resolved) : QByteArray();
}

QByteArray inFolder(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

bool exists(const QByteArray &path)
{
    struct stat status = {};
    return lstat(path.constData(), &status) == 0;
}

// The names of that file among the entries of the folder, in the order of
// their bytes; just the name itself where the folder cannot be read.
std::vector<QByteArray> namesInFolder(const QByteArray &folder, const QByteArray &name,
                                      const struct stat &file)
{
    struct CloseFolder
    {
        void operator()(DIR *folder) const { closedir(folder); }
    };
    const std::unique_ptr<DIR, CloseFolder> entries(opendir(folder.constData()));
    std::vector<QByteArray> names = {name};
    while (const dirent *entry = entries ? readdir(entries.get()) : nullptr) {
        struct stat other = {};
        if (entry->d_ino == file.st_ino && name != entry->d_name &&
            fstatat(dirfd(entries.get()), entry->d_name, &other, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(other.st_mode) && other.st_dev == file.st_dev && other.st_ino == file.st_ino)
            names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The name of a file with hard links in that folder that every process
// takes: the first whose shared-memory index is there (the name it is open
// under now), else the first of all.
QByteArray oneNameInFolder(const QByteArray &folder, const QByteArray &name,
                           const struct stat &file)
{
    const std::vector<QByteArray> names = namesInFolder(folder, name, file);
    for (const QByteArray &candidate : names)
        if (exists(inFolder(folder, candidate) + "-shm"))
            return candidate;
    return names.front();
}


}  // namespace

QString libraryFileName(const QString &path)
{
    const QByteArray given = os::fileNameToBytes(QDir::cleanPath(path));
    QByteArray real = realPath(given);
    struct stat file = {};
    if (real.isEmpty() || stat(real.constData(), &file) != 0) {
        // Not there (yet): the folder's real path and the name.
        const qsizetype slash = given.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray() : realPath(slash == 0 ? "/" : given.left(slash));
        return os::fileNameFromBytes(folder.isEmpty() ? given : inFolder(folder, given.mid(slash + 1)));
    }
    if (S_ISREG(file.st_mode) && file.st_nlink > 1) {
        const qsizetype slash = real.lastIndexOf('/');
        const QByteArray folder = slash == 0 ? QByteArray("/") : real.left(slash);
        real = inFolder(folder, oneNameInFolder(folder, real.mid(slash + 1), file));
    }
    return os::fileNameFromBytes(real);
}

}  // namespace nivlo::ledger::storage::sqlite
