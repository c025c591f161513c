// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/XlsxReader.h"

#include "nivlo/ledger/interchange/ImportLimits.h"
#include "nivlo/ledger/interchange/TextPool.h"
#include "nivlo/ledger/interchange/ZipArchive.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <optional>
#include <vector>

namespace nivlo::ledger::interchange {

namespace {

// The text of the element the reader is on, with its runs, leaving out
// phonetic guides; the reader ends on its end element.
QString runText(QXmlStreamReader &xml)
{
    QString text;
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == end)
            break;
        if (xml.name() == u"rPh")
            phonetic += xml.isStartElement() ? 1 : -1;
        else if (xml.isStartElement() && xml.name() == u"t" && phonetic == 0)
            text += xml.readElementText();
    }
    return text;
}

// Reads a part of the workbook as XML; a part that ends early raises why.
template<class Read>
void readPart(ZipArchive &archive, const QString &name, Read &&read)
{
    const std::unique_ptr<InflatedPart> part = archive.open(name);
    if (!part)
        raiseUnreadableWorkbook();
    QXmlStreamReader xml(part.get());
    read(xml);
    part->raiseFailure();
    if (xml.hasError())
        raiseUnreadableWorkbook();
}

// The shared strings of the workbook, kept compactly.
class SharedStrings
{
public:
    void read(QXmlStreamReader &xml)
    {
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                add(runText(xml));
    }

    std::optional<QString> at(QStringView index) const
    {
        bool ok = false;
        const qsizetype position = index.toLongLong(&ok);
        if (!ok || position < 0 || position >= qsizetype(m_strings.size()))
            return std::nullopt;
        return m_strings[std::size_t(position)].toString();
    }

private:
    void add(const QString &text)
    {
        if (qsizetype(m_strings.size()) >= kMaxSharedStrings)
            raiseOverLimit(QCoreApplication::translate(
                               "ledger", "XLSX工作簿的共享字符串超过%1个，不能导入")
                               .arg(kMaxSharedStrings));
        if (m_pool.size() + text.size() > kMaxSharedText)
            raiseOverLimit(QCoreApplication::translate(
                               "ledger", "XLSX工作簿的共享字符串超过%1个字符，不能导入")
                               .arg(kMaxSharedText));
        m_strings.push_back(m_pool.add(text));
    }

    TextPool m_pool;
    std::vector<QStringView> m_strings;
};

// The part names of the workbook's first sheet and of its shared strings.
struct WorkbookParts
{
    QString firstSheet;
    QString sharedStrings;
};

QString partName(const QString &target)
{
    return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
}

WorkbookParts workbookParts(ZipArchive &archive)
{
    QString firstSheetId;
    readPart(archive, QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader &workbook) {
        while (firstSheetId.isEmpty() && !workbook.atEnd())
            if (workbook.readNext() == QXmlStreamReader::StartElement &&
                workbook.name() == u"sheet")
                for (const QXmlStreamAttribute &attribute : workbook.attributes())
                    if (attribute.name() == u"id")
                        firstSheetId = attribute.value().toString();
    });
    WorkbookParts parts;
    readPart(archive, QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QXmlStreamReader &relations) {
        while (!relations.atEnd()) {
            if (relations.readNext() != QXmlStreamReader::StartElement ||
                relations.name() != u"Relationship")
                continue;
            const QXmlStreamAttributes attributes = relations.attributes();
            const QString target = partName(attributes.value(QLatin1String("Target")).toString());
            if (attributes.value(QLatin1String("Id")) == firstSheetId)
                parts.firstSheet = target;
            else if (attributes.value(QLatin1String("Type")).endsWith(u"/sharedStrings"))
                parts.sharedStrings = target;
        }
    });
    if (parts.firstSheet.isEmpty())
        raiseUnreadableWorkbook();
    return parts;
}

// A number of at most that many decimal digits between 1 and the bound; none otherwise.
std::optional<qsizetype> boundedNumber(QStringView digits, qsizetype bound)
{
    if (digits.isEmpty() || digits.size() > 7)
        return std::nullopt;
    qsizetype number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
    }
    if (number < 1 || number > bound)
        return std::nullopt;
    return number;
}

// The column (from 0) of a cell reference such as "C7" whose column and row
// lie within the sheet's bounds; none otherwise.
std::optional<qsizetype> columnOf(QStringView reference)
{
    qsizetype letters = 0;
    qsizetype column = 0;
    for (; letters < reference.size() && letters < 4; ++letters) {
        const QChar c = reference[letters];
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    if (letters == 0 || column > kMaxSheetColumns ||
        !boundedNumber(reference.sliced(letters), kMaxSheetRows))
        return std::nullopt;
    return column - 1;
}

// A number as a spreadsheet shows it by default: 101, not 101.0, and
// 1.1 for a stored 1.1000000000000001.
QString numberText(const QString &stored)
{
    bool ok = false;
    const double value = stored.toDouble(&ok);
    return ok ? QString::number(value, 'g', 15) : stored;
}

class SheetReader
{
public:
    SheetReader(QXmlStreamReader &xml, const SharedStrings &strings, SheetConsumer &consumer)
        : m_xml(xml), m_strings(strings), m_consumer(consumer)
    {}

    void read()
    {
        while (!m_xml.atEnd())
            if (m_xml.readNext() == QXmlStreamReader::StartElement && m_xml.name() == u"row")
                readRow();
    }

private:
    void readRow()
    {
        // A row without a number of its own follows the last.
        const QStringView given = m_xml.attributes().value(QLatin1String("r"));
        const QString number = given.isEmpty() ? QString::number(m_lastLine + 1) : given.toString();
        const std::optional<qsizetype> line = boundedNumber(number, kMaxSheetRows);
        std::optional<QString> problem;
        if (!line)
            problem = QCoreApplication::translate("ledger", "行号“%1”超出了工作表的范围（1到%2）")
                          .arg(number.left(20))
                          .arg(kMaxSheetRows);
        else if (*line <= m_lastLine)
            problem = QCoreApplication::translate("ledger", "行号%1没有排在上一行（第%2行）之后")
                          .arg(*line)
                          .arg(m_lastLine);
        // Where its own number cannot be used, a row is told by the one after the last.
        m_row.line = line && *line > m_lastLine ? *line : m_lastLine + 1;
        m_lastLine = m_row.line;
        m_row.cells.clear();
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"c" || problem) {
                m_xml.skipCurrentElement();
                continue;
            }
            problem = readCell();
        }
        if (problem)
            m_consumer.refuseLine(m_row.line, *problem);
        else
            m_consumer.takeRow(m_row);
    }

    // Adds the cell the reader is on to the row; the reader ends on its end
    // element. Returns what is wrong with it, if anything.
    std::optional<QString> readCell()
    {
        if (++m_cells > kMaxSheetCells)
            raiseOverLimit(QCoreApplication::translate("ledger", "工作表的单元格超过%1个，不能导入")
                               .arg(kMaxSheetCells));
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QStringView reference = attributes.value(QLatin1String("r"));
        const std::optional<qsizetype> column =
            reference.isEmpty() ? std::optional<qsizetype>(m_row.cells.empty()
                                                               ? 0
                                                               : m_row.cells.back().column + 1)
                                : columnOf(reference);
        const QString type = attributes.value(QLatin1String("t")).toString();
        const QString value = cellValue();
        if (!column)
            return QCoreApplication::translate("ledger", "单元格“%1”超出了工作表的范围（A1到XFD%2）")
                .arg(reference.left(20))
                .arg(kMaxSheetRows);
        const QString name = columnName(*column) + QString::number(m_row.line);
        if (type == u"e")
            return QCoreApplication::translate("ledger", "单元格%1是错误值%2")
                .arg(name, value.left(20));
        if (type == u"s") {
            const std::optional<QString> shared = m_strings.at(value);
            if (!shared)
                raiseUnreadableWorkbook();
            m_row.cells.push_back({*column, *shared});
        } else {
            m_row.cells.push_back({*column, type.isEmpty() || type == u"n" ? numberText(value) : value});
        }
        return std::nullopt;
    }

    // The value of the cell the reader is on, as it stands in the sheet; the
    // reader ends on its end element.
    QString cellValue()
    {
        QString value;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"is")
                value = runText(m_xml);
            else if (m_xml.name() == u"v")
                value = m_xml.readElementText();
            else
                m_xml.skipCurrentElement();
        }
        return value;
    }

    QXmlStreamReader &m_xml;
    const SharedStrings &m_strings;
    SheetConsumer &m_consumer;
    SheetRow m_row;
    qsizetype m_lastLine = 0;
    qsizetype m_cells = 0;
};

}  // namespace

void readXlsx(QByteArrayView bytes, SheetConsumer &consumer)
{
    ZipArchive archive(bytes);
    const WorkbookParts parts = workbookParts(archive);
    SharedStrings strings;
    if (!parts.sharedStrings.isEmpty())
        readPart(archive, parts.sharedStrings, [&](QXmlStreamReader &xml) { strings.read(xml); });
    readPart(archive, parts.firstSheet,
             [&](QXmlStreamReader &xml) { SheetReader(xml, strings, consumer).read(); });
}

}  // namespace nivlo::ledger::interchange
