// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/LibraryExport.h"

#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/interchange/CsvWriter.h"
#include "nivlo/ledger/interchange/ExportFile.h"
#include "nivlo/ledger/interchange/JsonWriter.h"
#include "nivlo/ledger/interchange/XlsxWriter.h"
#include "nivlo/ledger/storage/Storage.h"

namespace nivlo::ledger::interchange {

namespace {

// The library is read as it is written, once its target has been accepted.
ExportWriter libraryWriter(storage::Storage &library)
{
    // Two callbacks, one writing JSON or CSV to a device, the other an XLSX workbook to a path
    // with a temporary folder. Both hold the library by reference and must not outlive it.
    return {[&library](ExportFormat format, QIODevice &out) {
                if (format == ExportFormat::Json)
                    writeJson(rowsOfLibrary(library.content()), out);
                else
                    writeCsv(library, out);
            },
            [&library](const QString &path, const QString &temporaryFolder) {
                return writeXlsx(library, path, temporaryFolder);
            }};
}

}  // namespace

void exportLibrary(HostLogin &login, ExportFormat format, const QString &file)
{
    // The location goes along so that the target can be compared with the library itself.
    writeExport(file, login.location(), format, libraryWriter(*login.library()));
}

void exportLibrary(HostLogin &login, ExportFormat format, QIODevice &out)
{
    // A device has no path to compare with the library, so no location is passed.
    writeExport(out, format, libraryWriter(*login.library()));
}

}  // namespace nivlo::ledger::interchange
