/*
 * Writes rows of cells as UTF-8 CSV: the constructor puts out the byte order mark, then each
 * writeRow builds one line and writes it.
 */
#include "ledger/interchange/CsvWriter.h"

#include <QIODevice>

namespace nivlo::ledger::interchange {

namespace {

bool needsQuotes(const QString &cell)
{
    // front() and back() below need a cell that is not empty.
    if (cell.isEmpty())
        return false;
    // Some readers trim unquoted blanks at a cell's edges.
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    if (isBlank(cell.front()) || isBlank(cell.back()))
        return true;
    for (const QChar c : cell)
        if (c == u'"' || c == u',' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

}  // namespace

CsvWriter::CsvWriter(QIODevice &out) : m_out(out)
{
    m_out.write("\xEF\xBB\xBF");
}

void CsvWriter::writeRow(const QStringList &cells)
{
    m_line.clear();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            m_line.append(',');
        const QString &cell = cells[i];
        if (!needsQuotes(cell)) {
            m_line.append(cell.toUtf8());
            continue;
        }
        m_line.append('"');
        // Quotes inside are doubled: a"b goes out as "a""b".
        m_line.append(QString(cell).replace(u'"', QStringLiteral("\"\"")).toUtf8());
        m_line.append('"');
    }
    m_line.append("\r\n");
    m_out.write(m_line);
}

}  // namespace nivlo::ledger::interchange
