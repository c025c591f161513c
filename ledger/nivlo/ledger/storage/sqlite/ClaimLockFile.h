#pragma once

#include <QString>

namespace nivlo::ledger::storage::sqlite {

// The lock file beside a library file ("<library>-claims"): the process that
// holds a claim holds a write lock on the byte at the claim's id for as long
// as the claim lives, and any process of the machine tests that byte. The
// kernel drops the lock when its holder ends however it ends, and sees it
// across PID namespaces and however /proc is mounted, so a free byte is proof
// that the owner is gone, a held one that it lives.
//
// Open file description locks: a claim is held through one descriptor and
// tested through another, so that two logins of one process see each other's
// claims. Both are opened at first use; where the file cannot be opened,
// hold() and test() say so and the claim falls back on its lease.
class ClaimLockFile
{
public:
    enum class Holder { Alive, Gone, Unknown };

    explicit ClaimLockFile(const QString &libraryPath);
    ~ClaimLockFile();
    ClaimLockFile(const ClaimLockFile &) = delete;
    ClaimLockFile &operator=(const ClaimLockFile &) = delete;

    // Takes the claim's lock; false where the file cannot be used.
    bool hold(qint32 claimId);
    void release(qint32 claimId);
    // Whether a process holds the claim's lock.
    Holder test(qint32 claimId);

private:
    int descriptor(int &fd);

    QByteArray m_path;
    int m_holder = -1;
    int m_probe = -1;
};

}  // namespace nivlo::ledger::storage::sqlite
