// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/CsvWriter.h"

#include "nivlo/ledger/interchange/LibraryColumns.h"
#include "nivlo/ledger/interchange/OutputDevice.h"
#include "nivlo/ledger/interchange/SpreadsheetText.h"

#include "nivlo/ledger/storage/BulkRows.h"

#include <QIODevice>

#include <algorithm>

namespace nivlo::ledger::interchange {

namespace {

// Rows of cells are turned into CSV text that gathers in m_buffer and goes to the device in
// pieces. writeRow() passes each cell to writeCell(), and endRow() closes the row and flushes once
// the buffer holds 65,536 bytes, so a piece ends between rows. Nothing flushes on destruction, so
// the tail of the output depends on finish(), which writeCsv() calls after the last row.
constexpr qsizetype kPieceSize = 1 << 16;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Looked at in UTF-8, where each of these characters is one byte that no
// other character's bytes contain.
bool needsQuotes(QByteArrayView cell, bool guarded)
{
    if (cell.isEmpty())
        return false;
    // A guarded cell starts with the apostrophe in the output, so its leading blank is no longer
    // at the edge and needs no quotes.
    if ((!guarded && isBlank(cell.front())) || isBlank(cell.back()))
        return true;
    return std::any_of(cell.begin(), cell.end(),
                       [](char c) { return c == '"' || c == ',' || c == '\r' || c == '\n'; });
}

}  // namespace

CsvWriter::CsvWriter(QIODevice &out) : m_out(out)
{
    m_buffer.reserve(kPieceSize * 2);
    m_buffer.append("\xEF\xBB\xBF");
}

void CsvWriter::flush()
{
    writeAll(m_out, m_buffer);
    m_buffer.clear();
}

void CsvWriter::writeRow(const QStringList &cells)
{
    for (const QString &cell : cells)
        writeCell(cell.toUtf8());
    endRow();
}

void CsvWriter::writeRow(std::initializer_list<QByteArrayView> cells)
{
    for (const QByteArrayView cell : cells)
        writeCell(cell);
    endRow();
}

void CsvWriter::writeCell(QByteArrayView utf8)
{
    if (m_rowBegun)
        m_buffer.append(',');
    // Set even for an empty cell, so that the next one still gets its comma.
    m_rowBegun = true;
    const bool guarded = needsGuard(utf8);
    const bool quoted = needsQuotes(utf8, guarded);
    if (quoted)
        m_buffer.append('"');
    if (guarded)
        m_buffer.append('\'');
    // Copies up to and including each quote, then adds the second one: a"b goes out as a" then "
    // then b, giving a""b inside the outer quotes.
    for (QByteArrayView rest = utf8; !rest.isEmpty();) {
        const qsizetype quote = rest.indexOf('"');
        m_buffer.append(rest.first(quote < 0 ? rest.size() : quote + 1));
        if (quote < 0)
            break;
        m_buffer.append('"');  // a quote inside is written twice
        rest = rest.sliced(quote + 1);
    }
    if (quoted)
        m_buffer.append('"');
}

void CsvWriter::endRow()
{
    m_buffer.append("\r\n");
    m_rowBegun = false;
    if (m_buffer.size() >= kPieceSize)
        flush();
}

void writeCsv(storage::Storage &library, QIODevice &out)
{
    CsvWriter writer(out);
    writer.writeRow(translatedHeaders());
    storage::readRows(library, [&](const storage::StoredRow &row) {
        // A group alone has no flag.
        const QByteArrayView flag = row.code.isEmpty() ? "" : row.collect ? "1" : "0";
        writer.writeRow({row.group, row.code, row.text, flag});
    });
    writer.finish();
}

}  // namespace nivlo::ledger::interchange
