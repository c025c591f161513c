// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/LibraryExport.h"

#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/interchange/CsvWriter.h"
#include "nivlo/ledger/interchange/ExportTarget.h"
#include "nivlo/ledger/interchange/FileReplacement.h"
#include "nivlo/ledger/interchange/JsonWriter.h"
#include "nivlo/ledger/interchange/XlsxWriter.h"
#include "nivlo/ledger/storage/Storage.h"

#include <QFile>
#include <QTemporaryDir>

namespace nivlo::ledger::interchange {

namespace {

void writeStream(ExportFormat format, const std::vector<LibraryRow> &rows, QIODevice &out)
{
    if (format == ExportFormat::Json)
        writeJson(rows, out);
    else
        writeCsv(rows, out);
}

void writeWorkbook(const std::vector<LibraryRow> &rows, const QString &path,
                   const QString &temporaryFolder, const QString &shownAs)
{
    if (const std::optional<QString> failure = writeXlsx(rows, path, temporaryFolder))
        raiseWriteFailed(shownAs, *failure);
}

}  // namespace

void exportLibrary(HostLogin &login, ExportFormat format, const QString &file)
{
    const QString target = exportTarget(file, login.location());
    const std::vector<LibraryRow> rows = rowsOfLibrary(login.library()->content());
    FileReplacement replacement(target);
    if (format == ExportFormat::Xlsx)
        writeWorkbook(rows, replacement.path(), replacement.folder(), target);
    else
        writeStream(format, rows, replacement.device());
    replacement.commit();
}

void exportLibrary(HostLogin &login, ExportFormat format, QIODevice &out)
{
    const std::vector<LibraryRow> rows = rowsOfLibrary(login.library()->content());
    if (format != ExportFormat::Xlsx) {
        writeStream(format, rows, out);
        return;
    }
    // A workbook is a file of its own first.
    const QTemporaryDir folder;
    const QString book = folder.filePath(QStringLiteral("library.xlsx"));
    writeWorkbook(rows, book, folder.path(), book);
    QFile written(book);
    if (!written.open(QIODevice::ReadOnly))
        raiseWriteFailed(book, written.errorString());
    writeAll(out, written.readAll());
}

}  // namespace nivlo::ledger::interchange
