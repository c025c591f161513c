// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/Sheet.h"

#include <QByteArrayView>

namespace nivlo::ledger::interchange {

// Hands the rows of the first worksheet of an XLSX workbook to the
// consumer, each under the sheet's own row number, each cell in its own
// column. A number cell gives its value as a spreadsheet shows it by
// default (15 significant digits), a formula its last result. A row whose
// number or a cell reference is outside the sheet's bounds, or that holds an
// error value, is refused. The workbook is inflated as it is read, within
// the limits of ImportLimits.h (LedgerError::kFileTooLarge past one); a file
// that is not such a workbook raises LedgerError::kUnreadableFile.
void readXlsx(QByteArrayView bytes, SheetConsumer &consumer);

}  // namespace nivlo::ledger::interchange
