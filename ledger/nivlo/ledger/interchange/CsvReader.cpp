// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/CsvReader.h"

#include "nivlo/ledger/interchange/SpreadsheetText.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <csv.h>

namespace nivlo::ledger::interchange {

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// The parser's state between rows; libcsv starts every row from it.
constexpr int kRowNotBegun = 0;

// Gathers the cells that libcsv reports into rows, decoding each cell, and
// hands each row on as it ends. libcsv calls it from C, so nothing here may
// raise.
class RowBuilder
{
public:
    RowBuilder(TextEncoding encoding, SheetConsumer &consumer)
        : m_encoding(encoding), m_decoder("GB18030"), m_consumer(consumer)
    {}

    qsizetype nextRowLine = 1;  // where a row that begins now starts

    static void onCell(void *bytes, std::size_t size, void *self)
    {
        static_cast<RowBuilder *>(self)->cell(
            QByteArrayView(static_cast<const char *>(bytes), qsizetype(size)));
    }
    static void onRowEnd(int, void *self) { static_cast<RowBuilder *>(self)->rowEnd(); }

    qsizetype openRowLine() const { return m_rowOpen ? m_row.line : nextRowLine; }

private:
    void cell(QByteArrayView bytes)
    {
        if (!m_rowOpen) {
            m_rowOpen = true;
            m_row.line = nextRowLine;
            m_row.cells.clear();
        }
        const qsizetype column = qsizetype(m_row.cells.size());
        m_row.cells.push_back({column, unguardedCell(decoded(bytes))});
    }

    // UTF-8, the common case, checked and converted by Qt's fast paths
    // rather than by a decoder that keeps state between calls.
    QString decoded(QByteArrayView bytes)
    {
        if (m_encoding == TextEncoding::Utf8) {
            m_undecodable = m_undecodable || !bytes.isValidUtf8();
            return QString::fromUtf8(bytes);
        }
        m_decoder.resetState();
        QString text = m_decoder.decode(bytes);
        m_undecodable = m_undecodable || m_decoder.hasError();
        return text;
    }

    void rowEnd()
    {
        if (m_undecodable)
            m_consumer.refuseLine(m_row.line,
                                  QCoreApplication::translate("ledger", "含有不是%1编码的字节")
                                      .arg(nameOf(m_encoding)));
        else
            m_consumer.takeRow(m_row);
        m_rowOpen = false;
        m_undecodable = false;
    }

    TextEncoding m_encoding;
    QStringDecoder m_decoder;  // of GB18030
    SheetConsumer &m_consumer;
    SheetRow m_row;
    bool m_rowOpen = false;
    bool m_undecodable = false;
};

class CsvParser
{
public:
    CsvParser()
    {
        csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI);
        // Blanks belong to the cell: an explanation may start or end with them.
        csv_set_space_func(&m_parser, [](unsigned char) { return 0; });
    }
    ~CsvParser() { csv_free(&m_parser); }
    CsvParser(const CsvParser &) = delete;
    CsvParser &operator=(const CsvParser &) = delete;

    bool betweenRows() const { return m_parser.pstate == kRowNotBegun; }
    bool parse(QByteArrayView bytes, RowBuilder &builder)
    {
        return csv_parse(&m_parser, bytes.data(), std::size_t(bytes.size()), RowBuilder::onCell,
                         RowBuilder::onRowEnd, &builder) == std::size_t(bytes.size());
    }
    bool finish(RowBuilder &builder)
    {
        return csv_fini(&m_parser, RowBuilder::onCell, RowBuilder::onRowEnd, &builder) == 0;
    }

private:
    csv_parser m_parser;
};

}  // namespace

qsizetype lineLength(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return i + 1;
        if (bytes[i] == '\r')
            return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? i + 2 : i + 1;
    }
    return bytes.size();
}

TextEncoding detectEncoding(QByteArrayView bytes)
{
    return bytes.startsWith(kUtf8Mark) || bytes.isValidUtf8() ? TextEncoding::Utf8
                                                                : TextEncoding::Gb18030;
}

void readCsv(QByteArrayView bytes, TextEncoding encoding, SheetConsumer &consumer)
{
    QByteArrayView rest(bytes);
    if (encoding == TextEncoding::Utf8 && rest.startsWith(kUtf8Mark))
        rest = rest.sliced(3);
    RowBuilder builder(encoding, consumer);
    CsvParser parser;
    // Fed a line at a time, so that each row learns the line it starts on.
    for (qsizetype line = 1; !rest.isEmpty(); ++line) {
        const QByteArrayView piece = rest.first(lineLength(rest));
        rest = rest.sliced(piece.size());
        if (parser.betweenRows())
            builder.nextRowLine = line;
        if (!parser.parse(piece, builder)) {
            consumer.refuseLine(
                builder.openRowLine(),
                QCoreApplication::translate(
                    "ledger",
                    "引号的用法不对（带引号的内容须以引号开始和结束，其中的引号须写成两个）"));
            return;
        }
    }
    if (!parser.finish(builder))
        consumer.refuseLine(builder.openRowLine(),
                            QCoreApplication::translate("ledger", "引号没有结束"));
}

}  // namespace nivlo::ledger::interchange
