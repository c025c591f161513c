// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <memory>

namespace nivlo::ledger::storage::sqlite {

// The locks that tell whether the claims of a library file live: the process
// that holds a claim holds a write lock on one byte of the library file
// itself, at kFirstByte plus the claim's id, for as long as the claim lives,
// and any process of the machine tests that byte. The lock belongs to the
// file, not to a name of it, so every path that reaches the file (a symlink,
// a hard link, a bind mount) sees the same locks, and whoever may open the
// library may take and test them; no file of its own is made. The kernel
// drops a lock when its holder ends however it ends, and shows it across PID
// namespaces and however /proc is mounted, so a free byte is proof that the
// owner is gone, a held one that it lives. The bytes lie far beyond those
// SQLite locks (at 1 GiB); a lock needs no data at its offset.
//
// Open file description locks, taken and tested through descriptors of their
// own, which the process shares among all its connections to one file: a
// claim is held through one descriptor and tested through another, so that
// two logins of one process see each other's claims. Closing any descriptor
// of a file drops the locks that SQLite holds on it in this process, so the
// descriptors are closed only once no storage of this process has the file
// open: a ClaimLocks is made before its storage's connection is opened and
// destroyed after it is closed.
class ClaimLocks
{
public:
    enum class Holder { Alive, Gone, Unknown };

    static constexpr qint64 kFirstByte = qint64(1) << 40;

    // The locks of the library file of that name, which is there; where it
    // cannot be opened, hold() and test() say so and claims fall back on
    // their lease.
    explicit ClaimLocks(const QString &fileName);
    ~ClaimLocks();
    ClaimLocks(const ClaimLocks &) = delete;
    ClaimLocks &operator=(const ClaimLocks &) = delete;

    // Takes the claim's lock; false where it cannot be taken.
    bool hold(qint32 claimId);
    void release(qint32 claimId);
    // Whether a process holds the claim's lock.
    Holder test(qint32 claimId);

    struct Descriptors;

private:
    std::shared_ptr<Descriptors> m_file;
};

}  // namespace nivlo::ledger::storage::sqlite
