// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"
#include "nivlo/ledger/storage/Records.h"

#include <QString>

#include <optional>

namespace nivlo::ledger::storage {

// Who makes a write, from which computer and how: recorded once for each
// batch of the library's history.
struct NIVLO_HOST_EXPORT ChangeAuthor
{
    QString user;
    QString computer;
    // The program and its command ("nivlo import prices.csv"); for a dialog,
    // the program that shows it.
    QString command;
    // The dialog whose action made the write ("frmNivlo", "frmVchGroup");
    // empty for a command.
    QString dialog;

    // The author of a write that names none: this process's account, its
    // computer and its program's name.
    static ChangeAuthor ofProcess();
};

// The dialogs of the component whose actions reach the data service's
// writes: the library window's edit tab is the one caller of
// VoucherExpUpdate, the group dialog the one caller of VoucherExpGroupUpdate.
namespace WritingDialog {
inline const QString kLibraryWindow = QStringLiteral("frmNivlo");
inline const QString kGroupDialog = QStringLiteral("frmVchGroup");
}  // namespace WritingDialog

enum class RecordKind { Explanation, Group };

// What one change did to one explanation or group: the record as it was
// before (none: it was added) and after (none: it was deleted). Only the
// members of its kind are set.
struct NIVLO_HOST_EXPORT RecordChange
{
    RecordKind kind = RecordKind::Explanation;
    qint32 id = 0;
    std::optional<Explanation> explanationBefore;
    std::optional<Explanation> explanationAfter;
    std::optional<ExplanationGroup> groupBefore;
    std::optional<ExplanationGroup> groupAfter;

    static RecordChange ofExplanation(qint32 id,
                                      std::optional<Explanation> before,
                                      std::optional<Explanation> after);
    static RecordChange ofGroup(qint32 id,
                                std::optional<ExplanationGroup> before,
                                std::optional<ExplanationGroup> after);

    bool isAdd() const { return !explanationBefore && !groupBefore; }
    bool isDelete() const { return !explanationAfter && !groupAfter; }
    // Whether it leaves the record as it found it.
    bool changesNothing() const;
};

// One change of the history with the batch (the write transaction) that
// made it. Changes are numbered in the order they were written; a batch's
// time is the server's clock on PostgreSQL and the writing process's clock
// on SQLite, in seconds since the epoch.
struct NIVLO_HOST_EXPORT HistoryEntry
{
    qint64 change = 0;
    qint64 batch = 0;
    qint64 writtenAt = 0;
    ChangeAuthor author;
    RecordChange record;
};

// Which changes of the history to list. Every condition given must hold.
struct NIVLO_HOST_EXPORT HistoryQuery
{
    // The changes of every explanation that had this code before or after
    // one of its changes.
    std::optional<QString> code = std::nullopt;
    std::optional<qint64> sinceSeconds = std::nullopt;  // batches written at or after it
    std::optional<QString> user = std::nullopt;
    std::optional<qint64> batch = std::nullopt;
    std::optional<qint64> change = std::nullopt;
};

// How long the history keeps a change unless a library says otherwise.
inline constexpr qint32 kDefaultHistoryDays = 730;
// The newest batches that are kept whatever their age, so that a writer whose
// clock runs years ahead cannot empty the history.
inline constexpr qint32 kHistoryBatchesAlwaysKept = 1000;
// How many changes of pruned batches one write removes at most, so that no
// write waits long on an old import's history.
inline constexpr int kHistoryChangesPrunedPerWrite = 20000;

}  // namespace nivlo::ledger::storage
