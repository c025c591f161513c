#pragma once

#include "nivlo/ledger/interchange/LibraryRows.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace nivlo::ledger::interchange {

// The encodings a library file may come in: UTF-8, with or without a
// byte-order mark, or GB18030 (which GBK is part of), what a spreadsheet
// program on a Chinese system writes unless told otherwise.
enum class TextEncoding { Utf8, Gb18030 };

// The encoding of a name ("utf-8", "utf8", "gb18030", "gbk"), without regard to case.
std::optional<TextEncoding> textEncodingNamed(const QString &name);
QString nameOf(TextEncoding encoding);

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
