// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/history/Restore.h"

#include "nivlo/ledger/history/RestorePlan.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/tasks/HeldClaims.h"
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
    // Gathered in full before the test, so the caller's error is raised only where the query
    // selected nothing.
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
    // Taking front() is valid because entriesOrRaise() raises rather than return an empty vector.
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
    // The entry is read twice. This first reading tells which claim is needed, and fails early
    // where the change does not exist.
    storage::Storage &library = *login.library();
    const storage::RecordChange record = changeEntry(library, change).record;
    std::vector<QString> functions;
    // Putting a deleted explanation back adds it again, so that case takes the claim of adding.
    // For a group the list stays empty.
    if (record.kind == storage::RecordKind::Explanation)
        functions.push_back(record.isDelete() ? tasks::TaskFunction::kAddExplanation
                                              : tasks::TaskFunction::kChangeExplanation);
    // A local object, so it outlives the rewrite() call below, which is given its fences.
    const tasks::HeldClaims claims(login, functions);
    return library.rewrite(
        claims.fences(),
        [&](const storage::LibraryContent &content) {
            // Read again inside the write, so the plan joins this reading to the content passed
            // in. A change pruned since the first reading raises kNoSuchChange here.
            return planChangeRestore(changeEntry(library, change), content);
        },
        {}, login.author());
}

qint64 undoBatch(tasks::LoginObject &login, qint64 batch)
{
    storage::Storage &library = *login.library();
    // Called only for its error: an unknown batch is reported before any claim is taken. The
    // entries it returns are dropped.
    batchEntries(library, batch);
    // An undo puts explanations back and changes or deletes others, as an import does.
    const tasks::HeldClaims claims(
        login, {tasks::TaskFunction::kAddExplanation, tasks::TaskFunction::kChangeExplanation});
    return library.rewrite(
        claims.fences(),
        [&](const storage::LibraryContent &content) {
            // The entries are fetched anew for the plan, as restoreChange() does with its one
            // entry.
            return planBatchUndo(batch, batchEntries(library, batch), content);
        },
        {}, login.author());
}

}  // namespace nivlo::ledger::history
