// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/sqlite/ClaimLocks.h"

#include "nivlo/os/FileNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <utility>

namespace nivlo::ledger::storage::sqlite {

// The two descriptors of one library file that this process takes and tests
// claims through; -1 where the file could not be opened so.
struct ClaimLocks::Descriptors
{
    int holder = -1;  // opened for writing: only a writer takes locks
    int probe = -1;

    ~Descriptors()
    {
        for (const int fd : {holder, probe})
            if (fd >= 0)
                ::close(fd);
    }
};

namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

// The descriptors of each library file that some storage of this process
// has open, by the file's identity. Never destroyed: storages kept in static
// objects end after it would.
std::mutex &registryMutex()
{
    static auto *const kMutex = new std::mutex;
    return *kMutex;
}

std::map<FileIdentity, std::weak_ptr<ClaimLocks::Descriptors>> &registry()
{
    static auto *const kFiles = new std::map<FileIdentity, std::weak_ptr<ClaimLocks::Descriptors>>;
    return *kFiles;
}

// Not inherited by the programs this process starts, which would keep its
// claims alive; never a controlling terminal.
int openFile(const QByteArray &name, int access)
{
    return ::open(name.constData(), access | O_CLOEXEC | O_NOCTTY);
}

struct flock byteOf(qint32 claimId, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = ClaimLocks::kFirstByte + claimId;
    lock.l_len = 1;
    return lock;
}

}  // namespace

ClaimLocks::ClaimLocks(const QString &fileName)
{
    const QByteArray name = os::fileNameToBytes(fileName);
    struct stat file = {};
    if (stat(name.constData(), &file) != 0)
        return;
    const std::lock_guard<std::mutex> guard(registryMutex());
    std::weak_ptr<Descriptors> &known = registry()[{file.st_dev, file.st_ino}];
    m_file = known.lock();
    if (m_file)
        return;
    m_file = std::make_shared<Descriptors>();
    m_file->holder = openFile(name, O_RDWR);
    m_file->probe = openFile(name, O_RDONLY);
    known = m_file;
}

ClaimLocks::~ClaimLocks()
{
    const std::lock_guard<std::mutex> guard(registryMutex());
    m_file.reset();
    std::erase_if(registry(), [](const auto &entry) { return entry.second.expired(); });
}

bool ClaimLocks::hold(qint32 claimId)
{
    struct flock lock = byteOf(claimId, F_WRLCK);
    return m_file && m_file->holder >= 0 && ::fcntl(m_file->holder, F_OFD_SETLK, &lock) == 0;
}

void ClaimLocks::release(qint32 claimId)
{
    struct flock lock = byteOf(claimId, F_UNLCK);
    if (m_file && m_file->holder >= 0)
        ::fcntl(m_file->holder, F_OFD_SETLK, &lock);
}

ClaimLocks::Holder ClaimLocks::test(qint32 claimId)
{
    struct flock lock = byteOf(claimId, F_WRLCK);
    if (!m_file || m_file->probe < 0 || ::fcntl(m_file->probe, F_OFD_GETLK, &lock) != 0)
        return Holder::Unknown;
    return lock.l_type == F_UNLCK ? Holder::Gone : Holder::Alive;
}

}  // namespace nivlo::ledger::storage::sqlite
