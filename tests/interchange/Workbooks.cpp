// SPDX-License-Identifier: Apache-2.0
#include "tests/interchange/Workbooks.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <minizip/zip.h>

#include <stdexcept>

namespace nivlo::testing {

// Builds archives and small XLSX workbooks from raw XML, leaving the test in control of what the
// importer meets. inlineRow makes one row, workbook wraps such rows in the parts a reader looks
// up, and zipArchive packs the parts through a temporary file and returns its bytes. Row and
// shared string XML goes in unescaped, so broken or huge content gets through; only inlineRow
// escapes its texts. Failing to create the archive or write a part throws.
QByteArray zipArchive(const std::vector<ArchivePart> &parts)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("archive.zip"));
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("cannot make an archive");
    for (const ArchivePart &part : parts) {
        const QByteArray name = part.name.toUtf8();
        // Method 0 stores the bytes unchanged, while Z_DEFLATED at level 9 compresses hardest,
        // which lets a long run of spaces shrink to a small file. The final 1 turns on ZIP64
        // fields, and the chain stops at the first step that fails.
        if (zipOpenNewFileInZip64(zip, name.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                  part.stored ? 0 : Z_DEFLATED, part.stored ? 0 : 9, 1) != ZIP_OK ||
            zipWriteInFileInZip(zip, part.bytes.constData(), unsigned(part.bytes.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK)
            throw std::runtime_error("cannot write a part");
    }
    // Closing writes the central directory that readers need to find the parts, so the file is
    // read back only afterwards. The folder is deleted on return, once the bytes are in memory.
    zipClose(zip, nullptr);
    QFile archive(path);
    archive.open(QIODevice::ReadOnly);
    return archive.readAll();
}

QByteArray workbook(const QByteArray &sheetRows, const ArchivePart &sharedStrings)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray relations =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // A reader goes from the sheet's r:id to the relationship rId1 and on to its target, which is
    // relative to the xl folder; the ids and paths must therefore agree across these parts.
    std::vector<ArchivePart> parts = {
        {QStringLiteral("xl/workbook.xml"),
         "<?xml version=\"1.0\"?><workbook xmlns=\"" + main + "\" xmlns:r=\"" + relations +
             "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<?xml version=\"1.0\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             relations + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
             (sharedStrings.name.isEmpty()
                  ? QByteArray()
                  : "<Relationship Id=\"rId2\" Type=\"" + relations +
                        "/sharedStrings\" Target=\"sharedStrings.xml\"/>") +
             "</Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         "<?xml version=\"1.0\"?><worksheet xmlns=\"" + main + "\"><sheetData>" + sheetRows +
             "</sheetData></worksheet>"},
    };
    // Only whether the name is empty matters, as the part is always written under this fixed path.
    // The same test adds rId2 above, so the relationship and the part appear together.
    if (!sharedStrings.name.isEmpty())
        parts.push_back({QStringLiteral("xl/sharedStrings.xml"),
                         "<?xml version=\"1.0\"?><sst xmlns=\"" + main + "\">" +
                             sharedStrings.bytes + "</sst>",
                         sharedStrings.stored});
    return zipArchive(parts);
}

QByteArray inlineRow(int number, const QStringList &texts)
{
    QByteArray row = "<row r=\"" + QByteArray::number(number) + "\">";
    // Row 2 with two texts gets cells A2 and B2. The column is a single letter, so a row holds at
    // most 26 texts, A to Z. Escaping turns < into &lt;, which keeps a text from ending its
    // element.
    for (qsizetype i = 0; i < texts.size(); ++i)
        row += "<c r=\"" + QByteArray(1, char('A' + i)) + QByteArray::number(number) +
               "\" t=\"inlineStr\"><is><t>" + texts[i].toHtmlEscaped().toUtf8() + "</t></is></c>";
    return row + "</row>";
}

}  // namespace nivlo::testing
