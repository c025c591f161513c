// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/BulkRows.h"
#include "nivlo/ledger/storage/Clocks.h"
#include "nivlo/ledger/storage/LeaseWatch.h"
#include "nivlo/ledger/storage/Storage.h"
#include "nivlo/ledger/storage/sqlite/ClaimLocks.h"
#include "nivlo/ledger/storage/sqlite/SqliteConnection.h"

namespace nivlo::ledger::storage::sqlite {

// The library in one SQLite file. A file is a library only when it carries
// the library's application id (or, from before the id, its version and
// tables) and exactly the schema that the migrations up to its version make
// (SqliteSchema.h); any other file is refused as it is. Opening reads: it writes only
// to bring an older library up to the current schema. A file that this
// process may not write opens read-only, and its writes are refused.
//
// The file is opened under its one name (libraryFileName), whatever path
// reached it. A claim lives while its owner holds its lock on the library
// file (ClaimLocks), which every process of the owner's machine tests, and
// while its owner renews it: a claim whose heartbeat this process has seen
// unchanged for a whole lease, by its own monotonic clock (LeaseWatch), is
// abandoned, wherever its owner runs.
class SqliteStorage : public Storage, public BulkRows
{
public:
    // The application id of a library file ("NIVL").
    static constexpr qint32 kApplicationId = 0x4E49564C;

    // A new library with the standard explanations has them in the language
    // of that login language code (StandardLibrary.h).
    explicit SqliteStorage(const QString &path,
                           Opening opening = Opening::Existing,
                           Clocks clocks = Clocks::system(),
                           const QString &standardLanguage = QString());

    std::vector<Explanation> explanations(const ExplanationQuery &query) override;
    std::vector<ExplanationGroup> groups() override;
    std::vector<ExplanationPick> picks(const QString &user) override;
    void recordPick(const QString &user, qint32 explanationId, qint64 atMSecs) override;
    QString openingNotice() const override;
    SystemProfile systemProfile() override;
    void setSystemProfile(const SystemProfile &profile) override;
    qint32 historyRetentionDays() override;

    ClaimFence claimTask(const TaskClaimRequest &request) override;
    bool commitTask(qint32 handle, const QString &loginId) override;
    void renewClaims(const QString &loginId, qint32 leaseSeconds) override;
    std::vector<TaskClaim> claims() override;
    bool clearClaim(qint32 id) override;
    std::optional<qint64> dataVersion() override;

    // The connection itself, for tools that fill or scan a library in bulk.
    Connection &connection() { return m_connection; }

    void readRows(const std::function<void(const StoredRow &)> &visit) override;
    std::vector<qint32> insertExplanations(const std::vector<Explanation> &explanations) override;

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

    // The batch's time is this process's wall clock. Explanations that the
    // batch added (or put back) with consecutive ids are copied from the table
    // in one statement, so that an import's additions cost a fraction of their
    // own inserts: every write of the storage adds an explanation after its
    // other writes of explanations, so the table still holds what was added.
    qint64 insertHistory(const ChangeAuthor &author,
                         const std::vector<RecordChange> &changes) override;
    void writeHistoryRetentionDays(qint32 days) override;
    void pruneHistory() override;
    std::vector<HistoryEntry> historyPage(const HistoryQuery &query, qint64 below) override;

private:
    // The one name of the library file at the path; a new one is created first.
    static QString preparedFile(const QString &path, Opening opening);
    // How the file is to be opened: read-only where this process may not
    // write it. A file that is there is looked at read-only first, so that
    // one that is not a library, or one too new for this program, is refused
    // without a byte changed.
    static Connection::Access accessFor(const QString &fileName, Opening opening);
    void migrate(Opening opening, const QString &standardLanguage);
    void fillNewLibrary(Opening opening, const QString &standardLanguage);
    void fillSystemProfile();
    // The claims in use; the ids of abandoned ones go to `abandoned`.
    std::vector<TaskClaim> claimsInUse(std::vector<qint32> *abandoned);
    void requireGroup(qint32 id);
    // The explanation as it is, which must be there and, where a version was
    // seen, still be it.
    Explanation requireExplanationUnchanged(qint32 id, qint64 seenVersion);
    // The same for a group; its name.
    QString requireGroupUnchanged(qint32 id, qint64 seenVersion);
    // The end of the run of explanations added with consecutive ids from
    // `first`; `first` where there is none.
    static std::size_t endOfAdditions(const std::vector<RecordChange> &changes, std::size_t first);
    void copyAdditions(qint64 batch, qint32 firstId, qint32 lastId);
    void insertChange(qint64 batch, const RecordChange &change);
    void requireUniqueCode(const QString &code, qint32 exceptId);
    void requireUniqueGroupName(const QString &name, qint32 exceptId);
    // Whether the claim in the current row has been abandoned; the row holds
    // id, boot, heartbeat and lease_seconds from that column on.
    bool isAbandonedRow(const Statement &row, int firstColumn);
    void releaseClaims(const std::vector<qint32> &ids);

    // In this order: the locks' descriptors outlive the connection (ClaimLocks).
    QString m_fileName;
    ClaimLocks m_locks;
    Connection m_connection;
    ProcessIdentity m_self;
    Clocks m_clocks;
    LeaseWatch m_leases;
};

}  // namespace nivlo::ledger::storage::sqlite
