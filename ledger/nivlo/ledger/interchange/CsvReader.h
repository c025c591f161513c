#pragma once

#include "nivlo/ledger/interchange/FileFormats.h"
#include "nivlo/ledger/interchange/LibraryRows.h"

#include <QByteArray>
#include <QByteArrayView>

namespace nivlo::ledger::interchange {

// UTF-8 where the bytes start with its byte-order mark or are all valid
// UTF-8; GB18030 otherwise.
TextEncoding detectEncoding(const QByteArray &bytes);

// The length of the first line of the bytes with its end: LF, CR LF, or a
// lone CR as old spreadsheet programs end lines with (libcsv ends a row at
// each of them).
qsizetype lineLength(QByteArrayView bytes);

// The rows of CSV (RFC 4180) bytes, each with the line it starts on. Cells
// keep their blanks. Malformed quoting ends the reading at its line; a row
// with bytes that are not text in the encoding is left out. Both are
// problems of the sheet.
Sheet readCsv(const QByteArray &bytes, TextEncoding encoding);

}  // namespace nivlo::ledger::interchange
