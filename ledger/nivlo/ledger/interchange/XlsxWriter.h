// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/LibraryRows.h"

#include <optional>

namespace nivlo::ledger::interchange {

// Writes the rows as one worksheet of an XLSX workbook to the file at the
// path, under the translated header row, which stays frozen above the rows
// when they scroll; each column is as wide as its longest text, a Chinese
// character counting twice, and the text columns are formatted as text. The
// writer's own temporary files go to the folder. Returns why the workbook
// could not be written, if it could not.
std::optional<QString> writeXlsx(const std::vector<LibraryRow> &rows, const QString &path,
                                 const QString &temporaryFolder);

}  // namespace nivlo::ledger::interchange
