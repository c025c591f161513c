// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"

#include <QtGlobal>

namespace nivlo::ledger::tasks {
class LoginObject;
}  // namespace nivlo::ledger::tasks

namespace nivlo::ledger::history {

// Restores from the library's history (storage/History.h), each as one write
// of the login's library, recorded in the history as the login's like any
// other write; returns the batch that records it, 0 where the library is
// already as asked. Raises an automation::Error with a LedgerError: the
// change or batch is not in the history (kNoSuchChange, kNoSuchBatch: never
// made, or pruned), another login holds a conflicting claim (kTaskConflict),
// or the library as it would be afterwards breaks a check of a save
// (kRestoreCodeTaken, kRestoreNameTaken, kRestoreGroupGone, kChangedSinceBatch
// and the checks of Storage); the library is then as it was. Both run on the
// login's thread and return when written; neither shows a window.

// Puts the explanation or group of the change back as it was before the
// change, whatever happened to it since: a deleted one comes back with its
// id, a changed one gets its fields back, an added one is deleted. Under the
// claim that a save of it takes: of adding an explanation to put a deleted
// one back, of changing one otherwise; none for a group.
NIVLO_HOST_EXPORT qint64 restoreChange(tasks::LoginObject &login, qint64 change);

// Undoes the whole batch (an import, as its report numbers it): every record
// it changed is put back as it was before, unless one has changed since
// (kChangedSinceBatch). Under the claims of adding and of changing
// explanations, as an import that changes explanations.
NIVLO_HOST_EXPORT qint64 undoBatch(tasks::LoginObject &login, qint64 batch);

}  // namespace nivlo::ledger::history
