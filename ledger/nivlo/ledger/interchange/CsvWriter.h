// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/LibraryRows.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <initializer_list>

class QIODevice;

namespace nivlo::ledger::storage {
class Storage;
}  // namespace nivlo::ledger::storage

namespace nivlo::ledger::interchange {

// Writes rows of cells as CSV (RFC 4180) in UTF-8 with a byte-order mark,
// which a spreadsheet program needs to read Chinese text, and CR LF line
// ends. A cell that a spreadsheet program would evaluate as a formula is
// guarded with an apostrophe (SpreadsheetText.h). A cell is quoted where it
// holds a quote, a comma or a line break, or starts or ends with a blank, so
// that a reader keeps it exactly. The rows reach the device in large
// pieces, the last at finish(); a write that the device refuses raises
// (writeAll()).
class CsvWriter
{
public:
    explicit CsvWriter(QIODevice &out);
    CsvWriter(const CsvWriter &) = delete;
    CsvWriter &operator=(const CsvWriter &) = delete;

    void writeRow(const QStringList &cells);
    // A row of cells in UTF-8, written as they are but for the guard and
    // the quotes.
    void writeRow(std::initializer_list<QByteArrayView> cells);
    void finish() { flush(); }

private:
    void writeCell(QByteArrayView utf8);
    void endRow();
    void flush();

    QIODevice &m_out;
    QByteArray m_buffer;
    bool m_rowBegun = false;  // a cell of the row is written
};

// The library's rows under the translated header row, as CSV, read straight
// from the storage.
void writeCsv(storage::Storage &library, QIODevice &out);

}  // namespace nivlo::ledger::interchange
