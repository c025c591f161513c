// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/History.h"
#include "nivlo/ledger/storage/LibraryChanges.h"

#include <vector>

namespace nivlo::ledger::history {

// The changes that put records of the library back as they were before a
// change of the history, planned against the library's content; each raises
// an automation::Error (a LedgerError, with a message that names the record)
// where the library as it would be afterwards breaks a check: a code or a
// group name that another record uses now (kRestoreCodeTaken,
// kRestoreNameTaken), an explanation whose group is gone (kRestoreGroupGone),
// a group that would still hold explanations (kGroupInUse).

// The record of the entry as it was before the entry's change, whatever
// happened to it since. Nothing where it is already so.
storage::LibraryChanges planChangeRestore(const storage::HistoryEntry &entry,
                                          const storage::LibraryContent &content);

// Every record of the batch's entries as it was before the batch; refused
// (kChangedSinceBatch, naming them) where a record is no longer as the batch
// left it, so that nothing written since is lost.
storage::LibraryChanges planBatchUndo(qint64 batch,
                                      const std::vector<storage::HistoryEntry> &entries,
                                      const storage::LibraryContent &content);

}  // namespace nivlo::ledger::history
