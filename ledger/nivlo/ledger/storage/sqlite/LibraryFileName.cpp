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

#include <memory>

namespace nivlo::ledger::storage::sqlite {

namespace {

QByteArray realPath(const QByteArray &path)
{
    char resolved[PATH_MAX];
    return realpath(path.constData(), resolved) ? QByteArray(resolved) : QByteArray();
}

// The first name, in the order of its bytes, of that file among the entries
// of the folder; the name itself where none comes before it or the folder
// cannot be read.
QByteArray firstNameInFolder(const QByteArray &folder, const QByteArray &name,
                             const struct stat &file)
{
    struct CloseFolder
    {
        void operator()(DIR *folder) const { closedir(folder); }
    };
    const std::unique_ptr<DIR, CloseFolder> entries(opendir(folder.constData()));
    if (!entries)
        return name;
    QByteArray first = name;
    while (const dirent *entry = readdir(entries.get())) {
        const QByteArray candidate(entry->d_name);
        if (entry->d_ino != file.st_ino || candidate >= first)
            continue;
        struct stat other = {};
        if (fstatat(dirfd(entries.get()), entry->d_name, &other, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(other.st_mode) && other.st_dev == file.st_dev && other.st_ino == file.st_ino)
            first = candidate;
    }
    return first;
}

QByteArray inFolder(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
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
        real = inFolder(folder, firstNameInFolder(folder, real.mid(slash + 1), file));
    }
    return os::fileNameFromBytes(real);
}

}  // namespace nivlo::ledger::storage::sqlite
