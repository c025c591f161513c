#pragma once

#include "ledger/storage/Storage.h"
#include "ledger/storage/sqlite/SqliteConnection.h"

namespace nivlo::ledger::sqlite {

// The library in one SQLite file, created with the standard explanations on
// first use and brought up to the current schema when opened.
class SqliteStorage : public Storage
{
public:
    explicit SqliteStorage(const QString &path);

    std::vector<Explanation> explanations(const ExplanationQuery &query) override;
    std::vector<ExplanationGroup> groups() override;
    std::vector<ExplanationPick> picks(const QString &user) override;
    void recordPick(const QString &user, qint32 explanationId, qint64 atMSecs) override;
    SystemProfile systemProfile() override;
    void setSystemProfile(const SystemProfile &profile) override;

    ClaimFence claimTask(const TaskClaimRequest &request) override;
    bool commitTask(qint32 handle, const QString &loginId) override;
    void renewClaims(const QString &loginId, qint32 leaseSeconds) override;
    std::vector<TaskClaim> claims() override;
    bool clearClaim(qint32 id) override;

    // The connection itself, for tools that fill or scan a library in bulk.
    Connection &connection() { return m_connection; }

protected:
    qint32 doCreateExplanation(const Explanation &explanation,
                               const std::optional<ClaimFence> &fence) override;
    void doUpdateExplanation(const Explanation &explanation,
                             const std::optional<ClaimFence> &fence) override;
    void doDeleteExplanation(qint32 id, const std::optional<ClaimFence> &fence) override;
    void requireClaimHeld(const ClaimFence &fence) override;
    qint32 doCreateGroup(const QString &name) override;
    void doRenameGroup(qint32 id, const QString &name) override;
    void doDeleteGroup(qint32 id) override;

    void inWriteTransaction(const std::function<void()> &work) override;
    qint32 insertGroup(const QString &name) override;
    void insertExplanation(const Explanation &explanation) override;
    void writeExplanation(const Explanation &explanation) override;
    void removeExplanation(qint32 id) override;
    void removeGroup(qint32 id) override;

private:
    void migrate();
    void fillNewLibrary();
    void requireGroup(qint32 id);
    void requireUniqueCode(const QString &code, qint32 exceptId);
    void requireUniqueGroupName(const QString &name, qint32 exceptId);
    // Whether the claim in the current row has been abandoned; the row holds
    // host, boot, pid, start_ticks and lease_until from that column on.
    bool isAbandonedRow(const Statement &row, int firstColumn, qint64 now) const;
    void releaseClaims(const std::vector<qint32> &ids);

    Connection m_connection;
    ProcessIdentity m_self;
};

}  // namespace nivlo::ledger::sqlite
