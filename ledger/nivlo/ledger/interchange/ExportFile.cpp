// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/ExportFile.h"

#include "nivlo/ledger/interchange/ExportTarget.h"
#include "nivlo/ledger/interchange/FileReplacement.h"
#include "nivlo/ledger/interchange/OutputDevice.h"

#include <QFile>
#include <QTemporaryDir>

namespace nivlo::ledger::interchange {

namespace {

// An export goes either to a file that is replaced whole or to a device already open. For a file,
// the target is checked first, the content is written into a FileReplacement, and commit() comes
// last. A workbook needs a path to write to, so for a device it is built in a temporary folder and
// then copied over.
void writeWorkbook(const ExportWriter &writer,
                   const QString &path,
                   const QString &temporaryFolder,
                   const QString &shownAs)
{
    if (const std::optional<QString> failure = writer.workbook(path, temporaryFolder))
        raiseWriteFailed(shownAs, *failure);
}

}  // namespace

void writeExport(const QString &file,
                 const QString &libraryLocation,
                 ExportFormat format,
                 const ExportWriter &writer)
{
    const QString target = exportTarget(file, libraryLocation);
    FileReplacement replacement(target);
    if (format == ExportFormat::Xlsx)
        writeWorkbook(writer, replacement.path(), replacement.folder(), target);
    else
        writer.stream(format, replacement.device());
    // Reached only when the writer has not raised; otherwise the replacement's destructor removes
    // the new file and the target stays untouched.
    replacement.commit();
}

void writeExport(QIODevice &out, ExportFormat format, const ExportWriter &writer)
{
    if (format != ExportFormat::Xlsx) {
        writer.stream(format, out);
        return;
    }
    const QTemporaryDir folder;
    const QString book = folder.filePath(QStringLiteral("export.xlsx"));
    writeWorkbook(writer, book, folder.path(), book);
    QFile written(book);
    if (!written.open(QIODevice::ReadOnly))
        raiseWriteFailed(book, written.errorString());
    // Copied 1 MiB at a time, so that a large workbook is not held in memory whole.
    constexpr qint64 kPiece = qint64(1) << 20;
    while (!written.atEnd())
        writeAll(out, written.read(kPiece));
}

}  // namespace nivlo::ledger::interchange
