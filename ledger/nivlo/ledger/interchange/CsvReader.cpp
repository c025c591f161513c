#include "nivlo/ledger/interchange/CsvReader.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <csv.h>

namespace nivlo::ledger::interchange {

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// The parser's state between rows; libcsv starts every row from it.
constexpr int kRowNotBegun = 0;

QStringDecoder decoderFor(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? QStringDecoder(QStringConverter::Utf8)
                                          : QStringDecoder("GB18030");
}

// Collects the rows that libcsv reports, decoding each cell.
class SheetBuilder
{
public:
    explicit SheetBuilder(TextEncoding encoding)
        : m_encoding(encoding), m_decoder(decoderFor(encoding))
    {}

    Sheet sheet;
    qsizetype nextRowLine = 1;  // where a row that begins now starts

    static void onCell(void *bytes, std::size_t size, void *self)
    {
        static_cast<SheetBuilder *>(self)->cell(
            QByteArrayView(static_cast<const char *>(bytes), qsizetype(size)));
    }
    static void onRowEnd(int, void *self) { static_cast<SheetBuilder *>(self)->rowEnd(); }

    qsizetype openRowLine() const { return m_rowOpen ? m_rowLine : nextRowLine; }

private:
    void cell(QByteArrayView bytes)
    {
        if (!m_rowOpen) {
            m_rowOpen = true;
            m_rowLine = nextRowLine;
        }
        m_decoder.resetState();
        m_cells.append(m_decoder.decode(bytes));
        m_undecodable = m_undecodable || m_decoder.hasError();
    }

    void rowEnd()
    {
        if (m_undecodable)
            sheet.problems.push_back(
                {m_rowLine, QCoreApplication::translate("ledger", "含有不是%1编码的字节")
                                .arg(nameOf(m_encoding))});
        else
            sheet.rows.push_back({m_rowLine, m_cells});
        m_cells.clear();
        m_rowOpen = false;
        m_undecodable = false;
    }

    TextEncoding m_encoding;
    QStringDecoder m_decoder;
    QStringList m_cells;
    bool m_rowOpen = false;
    bool m_undecodable = false;
    qsizetype m_rowLine = 0;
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
    bool parse(QByteArrayView bytes, SheetBuilder &builder)
    {
        return csv_parse(&m_parser, bytes.data(), std::size_t(bytes.size()), SheetBuilder::onCell,
                         SheetBuilder::onRowEnd, &builder) == std::size_t(bytes.size());
    }
    bool finish(SheetBuilder &builder)
    {
        return csv_fini(&m_parser, SheetBuilder::onCell, SheetBuilder::onRowEnd, &builder) == 0;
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

TextEncoding detectEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith(kUtf8Mark))
        return TextEncoding::Utf8;
    QStringDecoder utf8(QStringConverter::Utf8);
    [[maybe_unused]] const QString text = utf8.decode(bytes);
    return utf8.hasError() ? TextEncoding::Gb18030 : TextEncoding::Utf8;
}

Sheet readCsv(const QByteArray &bytes, TextEncoding encoding)
{
    QByteArrayView rest(bytes);
    if (encoding == TextEncoding::Utf8 && rest.startsWith(kUtf8Mark))
        rest = rest.sliced(3);
    SheetBuilder builder(encoding);
    CsvParser parser;
    // Fed a line at a time, so that each row learns the line it starts on.
    for (qsizetype line = 1; !rest.isEmpty(); ++line) {
        const QByteArrayView piece = rest.first(lineLength(rest));
        rest = rest.sliced(piece.size());
        if (parser.betweenRows())
            builder.nextRowLine = line;
        if (!parser.parse(piece, builder)) {
            builder.sheet.problems.push_back(
                {builder.openRowLine(),
                 QCoreApplication::translate(
                     "ledger",
                     "引号的用法不对(带引号的内容须以引号开始和结束,其中的引号须写成两个)")});
            return std::move(builder.sheet);
        }
    }
    if (!parser.finish(builder))
        builder.sheet.problems.push_back(
            {builder.openRowLine(), QCoreApplication::translate("ledger", "引号没有结束")});
    return std::move(builder.sheet);
}

}  // namespace nivlo::ledger::interchange
