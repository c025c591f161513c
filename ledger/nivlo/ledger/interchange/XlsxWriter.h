#pragma once

#include "nivlo/ledger/interchange/LibraryRows.h"

namespace nivlo::ledger::interchange {

// Writes the rows as one worksheet of an XLSX workbook under the translated
// header row, which stays frozen above the rows when they scroll; each
// column is as wide as its longest text, a Chinese character counting twice.
// The file is replaced whole or left as it was; false when it cannot be written.
bool writeXlsx(const std::vector<LibraryRow> &rows, const QString &path);

}  // namespace nivlo::ledger::interchange
