// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/FileReplacement.h"

#include "nivlo/os/FileNames.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nivlo::ledger::interchange {

namespace {

QByteArray bytesOf(const QString &path)
{
    return os::fileNameToBytes(path);
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.first(slash);
}

// Flushes what the descriptor wrote, or the folder's entries, to the disk.
bool synced(int fd)
{
    while (::fsync(fd) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

}  // namespace

FileReplacement::FileReplacement(const QString &target) : m_target(target)
{
    QByteArray folder = bytesOf(folderOf(target) + QStringLiteral("/.nivlo-export-XXXXXX"));
    if (!::mkdtemp(folder.data()))
        fail(errno);
    m_folder = os::fileNameFromBytes(folder);
    m_path = m_folder + QStringLiteral("/part");
    // Opened as a new file: the umask applies to its permissions, as to any new file.
    m_fd = ::open(bytesOf(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0666);
    if (m_fd < 0)
        fail(errno);
    m_device = std::make_unique<DescriptorDevice>(m_fd);
    m_device->setObjectName(target);
}

FileReplacement::~FileReplacement()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed && !m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

void FileReplacement::fail(int error) const
{
    raiseWriteFailed(m_target, QString::fromLocal8Bit(std::strerror(error)));
}

void FileReplacement::commit()
{
    if (::close(std::exchange(m_fd, -1)) != 0)
        fail(errno);
    // Opened again by its name: a writer that wrote by the name may have made another file.
    const int fd = ::open(bytesOf(m_path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        fail(errno);
    struct stat old {};
    const bool replacing = ::stat(bytesOf(m_target).constData(), &old) == 0;
    int error = 0;
    if (!synced(fd) || (replacing && ::fchmod(fd, old.st_mode & 07777) != 0))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        fail(error);
    if (::rename(bytesOf(m_path).constData(), bytesOf(m_target).constData()) != 0)
        fail(errno);
    m_committed = true;
    ::rmdir(bytesOf(m_folder).constData());
    // The rename reaches the disk with the folder's entries. Should that fail, a
    // power cut leaves the old file or the new one, each whole.
    const int folder =
        ::open(bytesOf(folderOf(m_target)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        synced(folder);
        ::close(folder);
    }
}

}  // namespace nivlo::ledger::interchange
