#pragma once

#include <QStringList>

class QIODevice;

namespace nivlo::ledger::interchange {

// Writes rows of cells as CSV (RFC 4180) in UTF-8 with a byte-order mark,
// which a spreadsheet program needs to read Chinese text, and CR LF line
// ends. A cell is quoted where it holds a quote, a comma or a line break, or
// starts or ends with a blank, so that a reader keeps it exactly.
class CsvWriter
{
public:
    explicit CsvWriter(QIODevice &out);

    void writeRow(const QStringList &cells);

private:
    QIODevice &m_out;
    QByteArray m_line;
};

}  // namespace nivlo::ledger::interchange
