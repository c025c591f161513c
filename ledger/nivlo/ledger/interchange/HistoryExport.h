// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"
#include "nivlo/ledger/interchange/FileFormats.h"
#include "nivlo/ledger/storage/History.h"

#include <QString>

#include <cstddef>

class QIODevice;

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace nivlo::ledger::interchange {

// Writes the changes of the login's library's history that the query
// selects (by default all of them), newest first, for an auditor: CSV and
// XLSX one change a row under a header row in the login's language (change,
// batch, time in ISO 8601 with its offset, user, computer, command, dialog,
// action, record id, and code, text, group id and collect flag before and
// after; a group's name in the text columns); JSON the array that
// `nivlo history --json` prints (docs/history.md). Read and written a page at
// a time, so that a history of any length takes little memory; a workbook
// holds at most 1,048,575 changes (LedgerError::kFileWriteFailed beyond:
// export CSV or JSON). Returns how many changes it wrote. The file is
// replaced whole or left as it was, as exportLibrary() replaces it. Runs on
// the login's thread and returns when written; shows no window.
NIVLO_HOST_EXPORT std::size_t exportHistory(HostLogin &login,
                                            ExportFormat format,
                                            const QString &file,
                                            const storage::HistoryQuery &query = {});

// The same written to a device, such as standard output.
NIVLO_HOST_EXPORT std::size_t exportHistory(HostLogin &login,
                                            ExportFormat format,
                                            QIODevice &out,
                                            const storage::HistoryQuery &query = {});

}  // namespace nivlo::ledger::interchange
