// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"
#include "nivlo/ledger/storage/Storage.h"
#include "nivlo/automation/MemberTable.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

class QTimer;

namespace nivlo::ledger::tasks {

// The functions of the ledger's catalogue that guard the writes of explanations.
namespace TaskFunction {
inline const QString kAddExplanation = QStringLiteral("Gl0704");
inline const QString kChangeExplanation = QStringLiteral("Gl0705");
}  // namespace TaskFunction

// The login of one user on one library: the object the program publishes as
// "OVLogin", with the multi-user task control of the ledger client.
//
//   taskexec(first, function, computer, operation, year, period[, extra])
//     operation 3 claims the function: returns the task handle (above 0), or
//     0 when another login holds a conflicting function; any other
//     operation raises LedgerError::kUnsupportedTaskOperation. The first,
//     extra, year and period arguments are not written.
//   CommitTask(handle) ends a claim of this login: true when it did; false
//     for a claim that was cleared, or lost with its connection to a server.
//
// A claim stays with the login from its grant to its commit, also when it was
// lost meanwhile: the data service fences the writes of the login's process
// with it (fenceFor), so that a write under a lost claim is refused.
//
// Claims are kept in the library, so that logins of other processes and
// machines see them. While it holds claims the login renews their lease from
// the event loop, so that a client that vanished or stalled blocks nobody for
// longer than a lease; a process that ended on the same machine, or whose
// server session ended, is noticed at once (docs/task-control.md). Claims still held
// when the login ends are committed. A user or computer name with a control
// character is refused (LedgerError::kNameInvalid), so that it cannot forge
// lines of a listing of the claims.
//
// A login lives on the thread that made it, the user-interface thread of a
// client, whose event loop must run while it holds claims: the renewal of
// their leases is a QTimer.
//
// The history of the library records the login's writes with its author():
// the login's user, this computer and the command that the program runs
// (setCommand; the program's name until it is set).
class NIVLO_HOST_EXPORT LoginObject : public automation::Dispatchable<LoginObject>
{
public:
    static constexpr qint16 kClaimOperation = 3;
    static constexpr qint32 kLeaseSeconds = 90;

    LoginObject(QString user, storage::StoragePtr library, qint32 leaseSeconds = kLeaseSeconds);
    ~LoginObject() override;

    const QString &user() const { return m_user; }
    const storage::StoragePtr &library() const { return m_library; }

    // What the program runs for the login, as the history names it
    // ("nivlo import prices.csv").
    void setCommand(QString command) { m_command = std::move(command); }
    // The author of a write of the login, made by that dialog (none: by the command).
    storage::ChangeAuthor author(const QString &dialog = {}) const;

    // taskexec's claim: the handle (above 0), or 0 when another login holds a
    // conflicting function. A computer name with a control character raises
    // LedgerError::kNameInvalid, with nothing claimed.
    qint32 claim(const QString &functionCode, const QString &computer, qint32 year, qint32 period);
    // CommitTask: true when it ended a claim of this login.
    bool commit(qint32 handle);
    // The fence of the latest claim of that function (case ignored) that the
    // login holds, or none when it holds no claim of it.
    std::optional<storage::ClaimFence> fenceFor(const QString &functionCode) const;

    static const automation::MemberTable<LoginObject> &members();

private:
    void renewLeases();

    QString m_user;
    storage::StoragePtr m_library;
    QString m_command;
    QString m_loginId;
    storage::ProcessIdentity m_self;
    qint32 m_leaseSeconds;
    struct HeldClaim
    {
        QString functionCode;
        storage::ClaimFence fence;
    };
    std::map<qint32, HeldClaim> m_held;  // by handle, so the latest claim comes last
    std::unique_ptr<QTimer> m_renewal;
};

// The fence under which the login published for this process makes a write
// of that function: the fence of its latest claim of the function, or none
// where no login of ours is published or it holds no such claim.
NIVLO_HOST_EXPORT std::optional<storage::ClaimFence>
NIVLO_HOST_EXPORT publishedLoginFence(const QString &functionCode);

// The login that is published for this process, where it is one of ours.
NIVLO_HOST_EXPORT std::shared_ptr<LoginObject> publishedLogin();

}  // namespace nivlo::ledger::tasks
