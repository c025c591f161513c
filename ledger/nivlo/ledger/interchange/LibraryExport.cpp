// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/LibraryExport.h"

#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/interchange/CsvWriter.h"
#include "nivlo/ledger/interchange/JsonWriter.h"
#include "nivlo/ledger/interchange/XlsxWriter.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Storage.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace nivlo::ledger::interchange {

namespace {

[[noreturn]] void raiseNotWritten(const QString &file)
{
    storage::raiseLedgerError(
        storage::LedgerError::kFileWriteFailed,
        QCoreApplication::translate("ledger", "无法写入文件“%1”").arg(storage::shownLocation(file)));
}

void writeStream(ExportFormat format, const std::vector<LibraryRow> &rows, QIODevice &out)
{
    if (format == ExportFormat::Json)
        writeJson(rows, out);
    else
        writeCsv(rows, out);
}

bool writeFile(ExportFormat format, const std::vector<LibraryRow> &rows, const QString &path)
{
    if (format == ExportFormat::Xlsx)
        return writeXlsx(rows, path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    writeStream(format, rows, file);
    return file.commit();
}

}  // namespace

void exportLibrary(HostLogin &login, ExportFormat format, const QString &file)
{
    if (!writeFile(format, rowsOfLibrary(login.library()->content()), file))
        raiseNotWritten(file);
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
    QFile written(book);
    if (!folder.isValid() || !writeXlsx(rows, book) || !written.open(QIODevice::ReadOnly) ||
        out.write(written.readAll()) != written.size())
        raiseNotWritten(book);
}

}  // namespace nivlo::ledger::interchange
