/*
 * Keeps one byte lock per claim on a side file: hold() and release() set and clear it through one
 * lazily opened descriptor, and test() queries it through the other.
 */
#include "nivlo/ledger/storage/sqlite/ClaimLockFile.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace nivlo::ledger::storage::sqlite {

namespace {

struct flock byteOf(qint32 claimId, short type)
{
    // Zeroing also leaves l_pid at 0, which the F_OFD_ commands require.
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    // Claim 7 locks byte 7 alone; the byte need not exist, so nothing is ever written to the file.
    lock.l_start = claimId;
    lock.l_len = 1;
    return lock;
}

}  // namespace

ClaimLockFile::ClaimLockFile(const QString &libraryPath)
    : m_path(QFile::encodeName(libraryPath + QStringLiteral("-claims")))
{}

ClaimLockFile::~ClaimLockFile()
{
    for (const int fd : {m_holder, m_probe})
        if (fd >= 0)
            ::close(fd);
}

int ClaimLockFile::descriptor(int &fd)
{
    // Not inherited by the programs this process starts, which would keep its claims alive.
    if (fd < 0)
        fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // After a failed open this is still -1, so the next call tries again.
    return fd;
}

bool ClaimLockFile::hold(qint32 claimId)
{
    struct flock lock = byteOf(claimId, F_WRLCK);
    const int fd = descriptor(m_holder);
    // F_OFD_SETLK does not wait: a byte locked through another descriptor also gives false.
    return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

void ClaimLockFile::release(qint32 claimId)
{
    struct flock lock = byteOf(claimId, F_UNLCK);
    if (m_holder >= 0)
        ::fcntl(m_holder, F_OFD_SETLK, &lock);
}

ClaimLockFile::Holder ClaimLockFile::test(qint32 claimId)
{
    struct flock lock = byteOf(claimId, F_WRLCK);
    const int fd = descriptor(m_probe);
    if (fd < 0 || ::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return Holder::Unknown;
    // F_OFD_GETLK takes no lock; it sets l_type to F_UNLCK if the write lock could be placed, else
    // describes the conflicting lock.
    return lock.l_type == F_UNLCK ? Holder::Gone : Holder::Alive;
}

}  // namespace nivlo::ledger::storage::sqlite
