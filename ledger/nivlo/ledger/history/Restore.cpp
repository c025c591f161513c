// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/history/Restore.h"

#include "nivlo/ledger/history/RestorePlan.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/tasks/HeldClaim.h"
#include "nivlo/ledger/tasks/LoginObject.h"

#include <QCoreApplication>

namespace nivlo::ledger::history {

using storage::HistoryEntry;
using storage::HistoryQuery;

namespace {

// The entries that the query selects; raises the error where there are none.
std::vector<HistoryEntry> entriesOrRaise(storage::Storage &library,
                                         const HistoryQuery &query,
                                         qint32 error,
                                         const QString &message)
{
    std::vector<HistoryEntry> entries;
    library.history(query, [&](const HistoryEntry &entry) {
        entries.push_back(entry);
        return true;
    });
    if (entries.empty())
        storage::raiseLedgerError(error, message);
    return entries;
}

HistoryEntry changeEntry(storage::Storage &library, qint64 change)
{
    return entriesOrRaise(library, {.change = change}, storage::LedgerError::kNoSuchChange,
                          QCoreApplication::translate(
                              "ledger", "历史中没有编号为%1的变更（超过保留期限的已删除）")
                              .arg(change))
        .front();
}

std::vector<HistoryEntry> batchEntries(storage::Storage &library, qint64 batch)
{
    return entriesOrRaise(
        library, {.batch = batch}, storage::LedgerError::kNoSuchBatch,
        QCoreApplication::translate("ledger", "历史中没有编号为%1的批次（超过保留期限的已删除）")
            .arg(batch));
}

}  // namespace

qint64 restoreChange(tasks::LoginObject &login, qint64 change)
{
    storage::Storage &library = *login.library();
    const storage::RecordChange record = changeEntry(library, change).record;
    std::optional<tasks::HeldClaim> claim;
    if (record.kind == storage::RecordKind::Explanation)
        claim.emplace(login, record.isDelete() ? tasks::TaskFunction::kAddExplanation
                                               : tasks::TaskFunction::kChangeExplanation);
    return library.rewrite(
        claim ? std::optional(claim->fence()) : std::nullopt,
        [&](const storage::LibraryContent &content) {
            return planChangeRestore(changeEntry(library, change), content);
        },
        {}, login.author());
}

qint64 undoBatch(tasks::LoginObject &login, qint64 batch)
{
    storage::Storage &library = *login.library();
    batchEntries(library, batch);
    const tasks::HeldClaim claim(login, tasks::TaskFunction::kAddExplanation);
    return library.rewrite(
        claim.fence(),
        [&](const storage::LibraryContent &content) {
            return planBatchUndo(batch, batchEntries(library, batch), content);
        },
        {}, login.author());
}

}  // namespace nivlo::ledger::history
