#pragma once

#include "nivlo/ledger/interchange/LibraryRows.h"

#include <QString>

namespace nivlo::ledger::interchange {

// The rows of the first worksheet of an XLSX workbook, each under its row
// number; a number cell gives its value as text, a formula its last result.
// Raises an automation::Error (LedgerError::kUnreadableFile) for a file that
// is not such a workbook.
Sheet readXlsx(const QString &path);

}  // namespace nivlo::ledger::interchange
