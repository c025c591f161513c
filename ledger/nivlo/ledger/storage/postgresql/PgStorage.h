// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/Clocks.h"
#include "nivlo/ledger/storage/LeaseWatch.h"
#include "nivlo/ledger/storage/Storage.h"
#include "nivlo/ledger/storage/postgresql/PgConnection.h"

namespace nivlo::ledger::storage::postgresql {

// The library in a PostgreSQL database (the schema of the connection's
// search path), shared by the users of an office from several machines.
// Opening reads: it writes only to bring an older library up to the current
// schema, and only a library whose schema is exactly what the migrations up
// to its version make (PgSchema.h) is opened. A library that the server or the user's role allows only to be
// read (a standby, default_transaction_read_only, a role with SELECT only)
// lists and picks, and its writes are refused as a read-only library's.
//
// A claim holds a session advisory lock of the library (its key and the
// claim's id) for as long as its session lives: a claim whose lock can be
// taken belongs to a session that has ended, wherever its client ran. A
// client that stopped renewing while its session lives on (stopped,
// suspended, cut off without the server noticing) is caught by its lease,
// which this process judges by its own monotonic clock (LeaseWatch), never by
// the server's, so that a step of the server's clock changes nothing.
//
// Every function of the library is called by its schema-qualified name with
// arguments of their exact types, and the session's search path is pinned to
// the library's schema (Connection), so that a function of the same name in
// another schema, planted by a role that may create there, is never called.
// A claim whose session was lost is no longer held: a write under it is
// refused, and committing it after the connection came back ends nothing and
// returns false.
class PgStorage : public Storage
{
public:
    // A new library with the standard explanations has them in the language
    // of that login language code (StandardLibrary.h).
    explicit PgStorage(const QString &url,
                       Opening opening = Opening::Existing,
                       Clocks clocks = Clocks::system(),
                       const QString &standardLanguage = QString());

    std::vector<Explanation> explanations(const ExplanationQuery &query) override;
    std::vector<ExplanationGroup> groups() override;
    std::vector<ExplanationPick> picks(const QString &user) override;
    void recordPick(const QString &user, qint32 explanationId, qint64 atMSecs) override;
    SystemProfile systemProfile() override;
    void setSystemProfile(const SystemProfile &profile) override;
    qint32 historyRetentionDays() override;

    ClaimFence claimTask(const TaskClaimRequest &request) override;
    bool commitTask(qint32 handle, const QString &loginId) override;
    void renewClaims(const QString &loginId, qint32 leaseSeconds) override;
    std::vector<TaskClaim> claims() override;
    bool clearClaim(qint32 id) override;

protected:
    qint32 doCreateExplanation(const Explanation &explanation,
                               const std::optional<ClaimFence> &fence,
                               const ChangeAuthor &author) override;
    void doUpdateExplanation(const Explanation &explanation,
                             const std::optional<ClaimFence> &fence,
                             const ChangeAuthor &author) override;
    void doDeleteExplanation(qint32 id,
                             const std::optional<ClaimFence> &fence,
                             qint64 seenVersion,
                             const ChangeAuthor &author) override;
    // The claim must also be held by this session: one lost with an earlier
    // session is not revived by the connection that came back.
    void requireClaimHeld(const ClaimFence &fence) override;
    qint32 doCreateGroup(const QString &name, const ChangeAuthor &author) override;
    void doRenameGroup(qint32 id,
                       const QString &name,
                       qint64 seenVersion,
                       const ChangeAuthor &author) override;
    void doDeleteGroup(qint32 id, qint64 seenVersion, const ChangeAuthor &author) override;

    void inWriteTransaction(const std::function<void()> &work) override;
    qint32 insertGroup(const QString &name) override;
    void writeGroup(const ExplanationGroup &group) override;
    qint32 insertExplanation(const Explanation &explanation) override;
    void reinsertGroup(const ExplanationGroup &group) override;
    void reinsertExplanation(const Explanation &explanation) override;
    void writeExplanation(const Explanation &explanation) override;
    void removeExplanation(qint32 id) override;
    void removeGroup(qint32 id) override;

    // The batch's time is the server's clock at the start of the transaction;
    // the batch and all its changes are one statement.
    qint64 insertHistory(const ChangeAuthor &author,
                         const std::vector<RecordChange> &changes) override;
    void writeHistoryRetentionDays(qint32 days) override;
    void pruneHistory() override;
    std::vector<HistoryEntry> historyPage(const HistoryQuery &query, qint64 below) override;

private:
    // The version of the library in the schema; raises where there is none.
    int libraryVersion();
    void openExisting();
    void create(Opening contents, const QString &standardLanguage);
    // Applies the migrations after the version, inside the open transaction.
    void migrateFrom(int version);
    // Whether this session may only read: the server or the role allows no writes.
    bool mayOnlyRead();
    bool exists(const char *sql, std::initializer_list<Param> params);
    void requireGroup(qint32 id);
    // The explanation as it is, which must be there and, where a version was
    // seen, still be it.
    Explanation requireExplanationUnchanged(qint32 id, qint64 seenVersion);
    // The same for a group; its name.
    QString requireGroupUnchanged(qint32 id, qint64 seenVersion);
    void requireUniqueCode(const QString &code, qint32 exceptId);
    void requireUniqueGroupName(const QString &name, qint32 exceptId);
    // Removes the claim's row; whether the current session held it.
    bool endClaim(qint32 handle, const QString &loginId);

    // The claims named in a refusal, each with its heartbeat and lease, as
    // claim_task gives them, noted in the lease watch.
    void watchHolders(const Result &refusal, int firstColumn);

    Connection m_connection;
    qint32 m_libraryKey = 0;
    LeaseWatch m_leases;
};

}  // namespace nivlo::ledger::storage::postgresql
