// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/FileFormats.h"
#include "nivlo/ledger/interchange/Sheet.h"

#include <QByteArrayView>

namespace nivlo::ledger::interchange {

// UTF-8 where the bytes start with its byte-order mark or are all valid
// UTF-8, every byte of them looked at; GB18030 otherwise.
TextEncoding detectEncoding(QByteArrayView bytes);

// The length of the first line of the bytes with its end: LF, CR LF, or a
// lone CR as old spreadsheet programs end lines with (libcsv ends a row at
// each of them).
qsizetype lineLength(QByteArrayView bytes);

// Hands the rows of CSV (RFC 4180) bytes to the consumer, each with the line
// it starts on. Cells keep their blanks; a cell that an export guarded
// against being read as a formula (SpreadsheetText.h) comes back as it was.
// Malformed quoting ends the reading at its line; a row with bytes that are
// not text in the encoding is refused.
void readCsv(QByteArrayView bytes, TextEncoding encoding, SheetConsumer &consumer);

}  // namespace nivlo::ledger::interchange
