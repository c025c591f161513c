#pragma once

#include "nivlo/ledger/interchange/LibraryRows.h"

#include <QByteArray>
#include <QStringEncoder>
#include <QStringList>

class QIODevice;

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
    void finish() { flush(); }

private:
    void append(QStringView text);
    void flush();

    QIODevice &m_out;
    QStringEncoder m_encoder;
    QByteArray m_buffer;
};

// The rows under the translated header row, as CSV.
void writeCsv(const std::vector<LibraryRow> &rows, QIODevice &out);

}  // namespace nivlo::ledger::interchange
