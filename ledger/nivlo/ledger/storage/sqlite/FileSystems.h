// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <optional>

namespace nivlo::ledger::storage::sqlite {

// The name of a network or cluster file system by its statfs type (f_type):
// NFS, SMB/CIFS, 9p, FUSE (which also carries sshfs and virtiofs), Ceph,
// AFS and the like, where the shared memory of SQLite's WAL is not shared
// between the machines that use the file; nothing for a local one.
std::optional<QString> networkFileSystemName(qint64 type);

// The network file system that the file at the path lies on, by statfs, or
// nothing for a local one (or one that statfs cannot tell). NIVLO_NETWORK_FS
// set to anything but "" or "0" makes every file count as on one, for a
// share that statfs does not recognise.
std::optional<QString> networkFileSystemOf(const QString &path);

}  // namespace nivlo::ledger::storage::sqlite
