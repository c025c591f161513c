#include "nivlo/ledger/interchange/XlsxReader.h"

#include "nivlo/ledger/storage/LedgerErrors.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

namespace nivlo::ledger::interchange {

namespace {

[[noreturn]] void raiseUnreadable()
{
    storage::raiseLedgerError(
        storage::LedgerError::kUnreadableFile,
        QCoreApplication::translate("ledger", "文件不是可以读取的XLSX工作簿"));
}

// The archive of a workbook, its parts read by name.
class Package
{
public:
    explicit Package(const QString &path) : m_zip(unzOpen64(QFile::encodeName(path).constData()))
    {
        if (!m_zip)
            raiseUnreadable();
    }
    ~Package() { unzClose(m_zip); }
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    // The part's bytes; empty where the archive has no such part.
    QByteArray part(const QString &name)
    {
        if (unzLocateFile(m_zip, name.toUtf8().constData(), 1) != UNZ_OK)
            return {};
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            raiseUnreadable();
        QByteArray bytes;
        char buffer[65536];
        int read = 0;
        while ((read = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, read);
        // Closing checks the part's checksum.
        if (unzCloseCurrentFile(m_zip) != UNZ_OK || read < 0)
            raiseUnreadable();
        return bytes;
    }

private:
    unzFile m_zip;
};

// The text of the element the reader is on, with its runs, leaving out
// phonetic guides; the reader ends on its end element.
QString runText(QXmlStreamReader &xml)
{
    QString text;
    const QStringView element = xml.name();
    const QString end = element.toString();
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

QStringList sharedStrings(const QByteArray &part)
{
    QStringList strings;
    QXmlStreamReader xml(part);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == u"si")
            strings.append(runText(xml));
        else if (!xml.isStartElement())
            xml.readNext();
    }
    return strings;
}

// The relationship targets of the workbook by id, and of its shared strings.
struct WorkbookParts
{
    QString firstSheet;
    QString sharedStrings;
};

QString partName(const QString &target)
{
    return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
}

WorkbookParts workbookParts(Package &package)
{
    QString firstSheetId;
    QXmlStreamReader workbook(package.part(QStringLiteral("xl/workbook.xml")));
    while (firstSheetId.isEmpty() && !workbook.atEnd())
        if (workbook.readNext() == QXmlStreamReader::StartElement && workbook.name() == u"sheet")
            for (const QXmlStreamAttribute &attribute : workbook.attributes())
                if (attribute.name() == u"id")
                    firstSheetId = attribute.value().toString();
    WorkbookParts parts;
    QXmlStreamReader relations(package.part(QStringLiteral("xl/_rels/workbook.xml.rels")));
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
    if (parts.firstSheet.isEmpty())
        raiseUnreadable();
    return parts;
}

// The column of a cell reference ("C7": 2), or -1 where it has none.
qsizetype columnOf(QStringView reference)
{
    qsizetype column = 0;
    qsizetype letters = 0;
    for (const QChar c : reference) {
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

// A number as a spreadsheet shows it by default: 101, not 101.0.
QString numberText(const QString &stored)
{
    bool ok = false;
    const double value = stored.toDouble(&ok);
    return ok ? QString::number(value, 'g', 15) : stored;
}

class SheetReader
{
public:
    SheetReader(const QByteArray &part, const QStringList &strings)
        : m_xml(part), m_strings(strings)
    {}

    Sheet read()
    {
        Sheet sheet;
        qsizetype nextLine = 1;
        while (!m_xml.atEnd()) {
            if (m_xml.readNext() != QXmlStreamReader::StartElement || m_xml.name() != u"row")
                continue;
            const qsizetype number = m_xml.attributes().value(QLatin1String("r")).toLongLong();
            SheetRow row{number > 0 ? number : nextLine, readCells()};
            nextLine = row.line + 1;
            sheet.rows.push_back(std::move(row));
        }
        if (m_xml.hasError())
            raiseUnreadable();
        return sheet;
    }

private:
    QStringList readCells()
    {
        QStringList cells;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"c") {
                m_xml.skipCurrentElement();
                continue;
            }
            const qsizetype column = columnOf(m_xml.attributes().value(QLatin1String("r")));
            const QString type = m_xml.attributes().value(QLatin1String("t")).toString();
            const QString value = cellValue(type);
            const qsizetype at = column < 0 ? cells.size() : column;
            while (cells.size() <= at)
                cells.append(QString());
            cells[at] = value;
        }
        return cells;
    }

    // The value of the cell the reader is on; the reader ends on its end element.
    QString cellValue(const QString &type)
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
        if (type == u"s") {
            bool ok = false;
            const qsizetype index = value.toLongLong(&ok);
            if (!ok || index < 0 || index >= m_strings.size())
                raiseUnreadable();
            return m_strings[index];
        }
        if (type.isEmpty() || type == u"n")
            return numberText(value);
        return value;
    }

    QXmlStreamReader m_xml;
    const QStringList &m_strings;
};

}  // namespace

Sheet readXlsx(const QString &path)
{
    Package package(path);
    const WorkbookParts parts = workbookParts(package);
    const QStringList strings = parts.sharedStrings.isEmpty()
                                    ? QStringList()
                                    : sharedStrings(package.part(parts.sharedStrings));
    const QByteArray sheet = package.part(parts.firstSheet);
    if (sheet.isEmpty())
        raiseUnreadable();
    return SheetReader(sheet, strings).read();
}

}  // namespace nivlo::ledger::interchange
