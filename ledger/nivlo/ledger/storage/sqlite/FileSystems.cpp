// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/sqlite/FileSystems.h"

#include "nivlo/os/FileNames.h"

#include <sys/vfs.h>

namespace nivlo::ledger::storage::sqlite {

namespace {

// Tells a file on a network or cluster file system from one elsewhere by matching the type that
// statfs reports against a fixed table. The lookup by path first honours the environment override,
// then asks statfs and hands its type to the lookup by number. Connection::openForWriting uses the
// answer to choose the journal mode, and a type that is not in the table counts as local.
struct FileSystemType
{
    quint32 type;  // f_type, as linux/magic.h and statfs(2) give it
    const char *name;
};

constexpr FileSystemType kNetworkFileSystems[] = {
    {0x6969, "NFS"},
    {0x517B, "SMB"},
    {0xFE534D42, "SMB2"},
    {0xFF534D42, "CIFS"},
    {0x01021997, "9p"},
    {0x65735546, "FUSE"},
    {0x00C36400, "Ceph"},
    {0x5346414F, "AFS"},
    {0x6B414653, "AFS"},
    {0x73757245, "Coda"},
    {0x564C, "NCP"},
    {0x01161970, "GFS2"},
    {0x7461636F, "OCFS2"},
    {0x0BD00BD0, "Lustre"},
    {0x47504653, "GPFS"},
    {0x13661366, "OrangeFS"},
    {0x786F4256, "vboxsf"},
};

}  // namespace

std::optional<QString> networkFileSystemName(qint64 type)
{
    // f_type is a signed word: a magic number above 0x7FFFFFFF may arrive negative.
    const auto magic = quint32(type);
    // Compared as unsigned 32-bit values: a type of -28095166 becomes 0xFE534D42 and gives SMB2.
    for (const FileSystemType &known : kNetworkFileSystems) {
        if (known.type == magic)
            return QString::fromLatin1(known.name);
    }
    return std::nullopt;
}

std::optional<QString> networkFileSystemOf(const QString &path)
{
    const QByteArray forced = qgetenv("NIVLO_NETWORK_FS");
    if (!forced.isEmpty() && forced != "0")
        return QStringLiteral("NIVLO_NETWORK_FS");
    struct statfs status = {};
    if (statfs(os::fileNameToBytes(path).constData(), &status) != 0)
        return std::nullopt;
    return networkFileSystemName(qint64(status.f_type));
}

}  // namespace nivlo::ledger::storage::sqlite
