// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"
#include "nivlo/ledger/storage/History.h"
#include "nivlo/ledger/storage/LibraryChanges.h"
#include "nivlo/ledger/storage/Records.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nivlo::ledger::storage {

// How a back end opens its library: one that is there (never creating one),
// or a new one, filled with the standard explanations or left empty.
enum class Opening { Existing, NewStandard, NewEmpty };

// One explanation library in a database: explanations, groups, the ledger's
// system profile and the claims of task control. Every back end behaves the
// same: each write is one transaction that either happens whole or leaves
// nothing behind, every check the data must pass is made before or inside
// it, and a refused write raises an automation::Error with a LedgerError
// number and a translated message. Any call may also raise what the database
// itself does: kDatabaseFailure (full disk, damaged file, busy),
// kConnectionLost and kWaitTimedOut (a server), kLibraryReadOnly (a write).
//
// A Storage, and what it returns, is used on the thread that opened it.
// Every call blocks until its transaction has ended (on a server within the
// bounds of docs/host-integration.md) and shows no window; it keeps no state
// between calls but its connection, so every read sees what other processes
// have committed.
//
// The checks that need no database are made here once for all back ends; a
// back end implements the do* members and makes the checks that need the
// stored data (unique codes and names, existing groups and records) inside
// its write transaction.
//
// Every write that changes explanations or groups records its history in the
// same transaction (History.h): one batch with its author, and each record
// it changed as it was before and after. A write that names no author is
// recorded as ChangeAuthor::ofProcess(). A write that changes nothing
// records nothing.
class NIVLO_HOST_EXPORT Storage
{
public:
    virtual ~Storage() = default;

    static constexpr qsizetype kMaxCodeLength = 40;
    static constexpr qsizetype kMaxTextLength = 80;

    virtual std::vector<Explanation> explanations(const ExplanationQuery &query) = 0;
    // The writes of explanations. One made under a claim passes the claim's
    // fence: the write proves in its own transaction that the claim is still
    // held, and is refused (LedgerError::kClaimLost) with nothing written
    // where it is not.
    //
    // Returns the new explanation's id.
    qint32 createExplanation(const Explanation &explanation,
                             const std::optional<ClaimFence> &fence = {},
                             const ChangeAuthor &author = ChangeAuthor::ofProcess());
    // Changes the explanation with explanation.id.
    void updateExplanation(const Explanation &explanation,
                           const std::optional<ClaimFence> &fence = {},
                           const ChangeAuthor &author = ChangeAuthor::ofProcess());
    // Deletes the explanation; with the version its caller saw, only while
    // it is still that version (LedgerError::kChangedMeanwhile).
    void deleteExplanation(qint32 id,
                           const std::optional<ClaimFence> &fence = {},
                           qint64 seenVersion = 0,
                           const ChangeAuthor &author = ChangeAuthor::ofProcess())
    {
        doDeleteExplanation(id, fence, seenVersion, author);
    }

    // All groups, by id.
    virtual std::vector<ExplanationGroup> groups() = 0;
    qint32 createGroup(const QString &name, const ChangeAuthor &author = ChangeAuthor::ofProcess());
    // With the version its caller saw, only while the group is still that version.
    void renameGroup(qint32 id,
                     const QString &name,
                     qint64 seenVersion = 0,
                     const ChangeAuthor &author = ChangeAuthor::ofProcess());
    void deleteGroup(qint32 id,
                     qint64 seenVersion = 0,
                     const ChangeAuthor &author = ChangeAuthor::ofProcess())
    {
        doDeleteGroup(id, seenVersion, author);
    }

    // The whole library: groups by id, explanations by group and then by
    // code, with the data version it was read at.
    LibraryContent content();

    // Reads the library and writes the changes that the planner makes of it,
    // all in one write transaction made under the claim; returns the number
    // of the history's batch that records them (0 where the planner changed
    // nothing). Each change passes the checks of its single write; a claim
    // that this login no longer holds, a failed check or a planner that
    // raises leaves the library as it was. The planner may read the
    // library's history: it runs inside the transaction.
    qint64 rewrite(const ClaimFence &claim,
                   const ChangePlanner &planner,
                   const ChangeProgress &progress = {},
                   const ChangeAuthor &author = ChangeAuthor::ofProcess())
    {
        return rewrite(std::vector<ClaimFence>{claim}, planner, progress, author);
    }
    // The same under several claims, each proven held in that transaction
    // (none: a write that no claim guards).
    qint64 rewrite(const std::vector<ClaimFence> &claims,
                   const ChangePlanner &planner,
                   const ChangeProgress &progress = {},
                   const ChangeAuthor &author = ChangeAuthor::ofProcess())
    {
        return rewrite(claims, nullptr, planner, progress, author);
    }
    // The same for a caller that read the library before: where its data
    // version proves that the library is still as `seen` shows it, the
    // planner is handed `seen` and the library is not read again (the
    // planner's content is then isSameStateAs(seen)).
    qint64 rewrite(const std::vector<ClaimFence> &claims,
                   const LibraryContent &seen,
                   const ChangePlanner &planner,
                   const ChangeProgress &progress = {},
                   const ChangeAuthor &author = ChangeAuthor::ofProcess())
    {
        return rewrite(claims, &seen, planner, progress, author);
    }

    // The changes of the history that the query selects, newest first, each
    // handed to visit, which returns false to stop. Read in pages, so that
    // a history of any length takes little memory.
    void history(const HistoryQuery &query, const std::function<bool(const HistoryEntry &)> &visit);
    // How many days the history keeps a batch (kDefaultHistoryDays unless
    // set); older ones are pruned as the library is written, except the
    // newest kHistoryBatchesAlwaysKept.
    virtual qint32 historyRetentionDays() = 0;
    // Sets it: from 1 day to 100 years (LedgerError::kBadRetention).
    void setHistoryRetentionDays(qint32 days);
    // That user's picks of explanations, the most recent first.
    virtual std::vector<ExplanationPick> picks(const QString &user) = 0;
    // Counts one confirmed pick of the explanation by that user at that time
    // (milliseconds since the epoch); a pick of an explanation that is gone
    // is ignored.
    virtual void recordPick(const QString &user, qint32 explanationId, qint64 atMSecs) = 0;

    // What the user should be told about how the library was opened, already
    // translated (a file on a network share gets a rollback journal): shown
    // once, where the program reports; empty for nothing.
    virtual QString openingNotice() const { return {}; }

    virtual SystemProfile systemProfile() = 0;
    virtual void setSystemProfile(const SystemProfile &profile) = 0;

    // Grants the claim and returns its fence, whose claim id is the task
    // handle (above 0); the claim id is 0 when a claim of another login on a
    // conflicting function is in use. Claims whose owner has ended are
    // released on the way. Decided in one transaction.
    virtual ClaimFence claimTask(const TaskClaimRequest &request) = 0;
    // Ends a claim of that login; false when it holds no such claim.
    virtual bool commitTask(qint32 handle, const QString &loginId) = 0;
    // Extends the lease of every claim of that login.
    virtual void renewClaims(const QString &loginId, qint32 leaseSeconds) = 0;
    // The claims in use, oldest first; claims whose owner has ended are released first.
    virtual std::vector<TaskClaim> claims() = 0;
    // Ends any login's claim; false when there is none with that id.
    virtual bool clearClaim(qint32 id) = 0;

    // A number that changes whenever a change of the library's data is
    // committed, by any connection: two readings are equal only where
    // nothing was changed in between. None where the back end cannot tell
    // (PostgreSQL), which makes every caller read the library again.
    virtual std::optional<qint64> dataVersion() { return std::nullopt; }

protected:
    virtual qint32 doCreateExplanation(const Explanation &explanation,
                                       const std::optional<ClaimFence> &fence,
                                       const ChangeAuthor &author) = 0;
    virtual void doUpdateExplanation(const Explanation &explanation,
                                     const std::optional<ClaimFence> &fence,
                                     const ChangeAuthor &author) = 0;
    virtual void doDeleteExplanation(qint32 id,
                                     const std::optional<ClaimFence> &fence,
                                     qint64 seenVersion,
                                     const ChangeAuthor &author) = 0;

    // Raises LedgerError::kClaimLost unless the claim of the fence is still
    // held by its login. Made inside a write transaction, before its first
    // write, so that no take-over of the claim can come between the check and
    // the commit. Every write that a claim guards calls it, a write of many
    // rows once.
    virtual void requireClaimHeld(const ClaimFence &fence) = 0;
    void requireFence(const std::optional<ClaimFence> &fence)
    {
        if (fence)
            requireClaimHeld(*fence);
    }
    [[noreturn]] static void raiseClaimLost(qint32 claimId);
    virtual qint32 doCreateGroup(const QString &name, const ChangeAuthor &author) = 0;
    virtual void doRenameGroup(qint32 id,
                               const QString &name,
                               qint64 seenVersion,
                               const ChangeAuthor &author) = 0;
    virtual void doDeleteGroup(qint32 id, qint64 seenVersion, const ChangeAuthor &author) = 0;

    // The steps of rewrite(): the work runs inside one write transaction,
    // committed when it returns; the writes below make no checks of their own.
    virtual void inWriteTransaction(const std::function<void()> &work) = 0;
    virtual qint32 insertGroup(const QString &name) = 0;
    // Gives the group with group.id its name.
    virtual void writeGroup(const ExplanationGroup &group) = 0;
    // Returns the new explanation's id.
    virtual qint32 insertExplanation(const Explanation &explanation) = 0;
    // Insert a record again under the id it had.
    virtual void reinsertGroup(const ExplanationGroup &group) = 0;
    virtual void reinsertExplanation(const Explanation &explanation) = 0;
    virtual void writeExplanation(const Explanation &explanation) = 0;
    virtual void removeExplanation(qint32 id) = 0;
    virtual void removeGroup(qint32 id) = 0;

    // Fills a new library with the standard explanations in that language
    // (the same codes in every language), as its first batch of the history,
    // inside the transaction that creates it.
    void fillStandardExplanations(const QString &languageCode);

    // Records the changes of the open write transaction as one batch of the
    // history, and prunes the history now and then; returns the batch (0 when
    // there is nothing to record). Every write calls it before its commit.
    qint64 recordHistory(const ChangeAuthor &author, std::vector<RecordChange> changes);
    // The back end's steps of it: the batch with its changes, written in bulk;
    // the retention set; and the pruning of the batches written before the
    // cutoff (seconds since the epoch by the back end's clock, now less the
    // retention) but for the newest kHistoryBatchesAlwaysKept, and of at most
    // kHistoryChangesPrunedPerWrite changes of pruned batches.
    virtual qint64 insertHistory(const ChangeAuthor &author,
                                 const std::vector<RecordChange> &changes) = 0;
    virtual void writeHistoryRetentionDays(qint32 days) = 0;
    virtual void pruneHistory() = 0;
    // At most kHistoryPage changes of the history, newest first, older than
    // the change `below`.
    virtual std::vector<HistoryEntry> historyPage(const HistoryQuery &query, qint64 below) = 0;
    static constexpr int kHistoryPage = 2000;

    // Messages of the checks that need stored data, the same for every back end.
    // The code is held by the explanation of that text.
    [[noreturn]] static void raiseDuplicateCode(const QString &code, const QString &holderText);
    [[noreturn]] static void raiseNoSuchGroup(qint32 groupId);
    [[noreturn]] static void raiseExplanationGone(qint32 id);
    [[noreturn]] static void raiseDuplicateGroupName(const QString &name);
    [[noreturn]] static void raiseGroupInUse(const QString &name);
    [[noreturn]] static void raiseGroupGone(qint32 id);
    // A record changed since its caller saw it, as it is now.
    [[noreturn]] static void raiseChangedMeanwhile(const QString &code, const QString &text);
    [[noreturn]] static void raiseGroupChangedMeanwhile(const QString &name);
    // Whether a version seen by a caller (0: none) is no longer the record's.
    static bool changedSince(qint64 seenVersion, qint64 version)
    {
        return seenVersion > 0 && seenVersion != version;
    }

public:
    // The checks that need no database, as every write makes them; each
    // raises the first that fails with its message.
    static void checkExplanation(const Explanation &explanation);
    // The checks of an explanation's code and text alone.
    static void checkCodeAndText(const QString &code, const QString &text);
    static void checkGroupName(const QString &name);

private:
    qint64 rewrite(const std::vector<ClaimFence> &claims,
                   const LibraryContent *seen,
                   const ChangePlanner &planner,
                   const ChangeProgress &progress,
                   const ChangeAuthor &author);
    // Writes the changes and returns them as the history records them.
    std::vector<RecordChange> writeChanges(const LibraryChanges &changes,
                                           const LibraryContent &before,
                                           const ChangeProgress &progress);

    // When the history is to be pruned next: at the first write of this
    // process, then every kPruneInterval, so that pruning costs the writes
    // in between nothing.
    std::chrono::steady_clock::time_point m_nextPrune{};
    static constexpr std::chrono::minutes kPruneInterval{10};
};

using StoragePtr = std::shared_ptr<Storage>;

}  // namespace nivlo::ledger::storage
