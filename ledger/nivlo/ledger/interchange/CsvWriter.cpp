#include "nivlo/ledger/interchange/CsvWriter.h"

#include "nivlo/ledger/interchange/LibraryColumns.h"
#include "nivlo/ledger/interchange/OutputDevice.h"
#include "nivlo/ledger/interchange/SpreadsheetText.h"

#include <QIODevice>

namespace nivlo::ledger::interchange {

namespace {

constexpr qsizetype kPieceSize = 1 << 16;

bool needsQuotes(const QString &cell)
{
    if (cell.isEmpty())
        return false;
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    if (isBlank(cell.front()) || isBlank(cell.back()))
        return true;
    for (const QChar c : cell)
        if (c == u'"' || c == u',' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

}  // namespace

CsvWriter::CsvWriter(QIODevice &out) : m_out(out), m_encoder(QStringConverter::Utf8)
{
    m_buffer.reserve(kPieceSize * 2);
    m_buffer.append("\xEF\xBB\xBF");
}

void CsvWriter::append(QStringView text)
{
    const qsizetype used = m_buffer.size();
    m_buffer.resize(used + m_encoder.requiredSpace(text.size()));
    char *end = m_encoder.appendToBuffer(m_buffer.data() + used, text);
    m_buffer.resize(end - m_buffer.constData());
}

void CsvWriter::flush()
{
    writeAll(m_out, m_buffer);
    m_buffer.clear();
}

void CsvWriter::writeRow(const QStringList &cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            m_buffer.append(',');
        const QString cell = guardedCell(cells[i]);
        if (!needsQuotes(cell)) {
            append(cell);
            continue;
        }
        m_buffer.append('"');
        for (QStringView rest = cell; !rest.isEmpty();) {
            const qsizetype quote = rest.indexOf(u'"');
            append(rest.first(quote < 0 ? rest.size() : quote + 1));
            if (quote < 0)
                break;
            m_buffer.append('"');  // a quote inside is written twice
            rest = rest.sliced(quote + 1);
        }
        m_buffer.append('"');
    }
    m_buffer.append("\r\n");
    if (m_buffer.size() >= kPieceSize)
        flush();
}

void writeCsv(const std::vector<LibraryRow> &rows, QIODevice &out)
{
    CsvWriter writer(out);
    writer.writeRow(translatedHeaders());
    for (const LibraryRow &row : rows)
        writer.writeRow(cellsOf(row));
    writer.finish();
}

}  // namespace nivlo::ledger::interchange
