// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/FileFormats.h"

#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace nivlo::ledger::interchange {

// How one export writes what it exports: as CSV or JSON to a device, or as
// a workbook to a file by name (returning why it could not, if it could not).
struct ExportWriter
{
    std::function<void(ExportFormat format, QIODevice &out)> stream;
    std::function<std::optional<QString>(const QString &path, const QString &temporaryFolder)>
        workbook;
};

// Writes the export to the file, which is replaced whole or left as it was
// (exportLibrary() says how); the library at the location and its companion
// files are refused.
void writeExport(const QString &file,
                 const QString &libraryLocation,
                 ExportFormat format,
                 const ExportWriter &writer);

// Writes the export to a device; a workbook is made in a temporary folder
// first and copied to the device.
void writeExport(QIODevice &out, ExportFormat format, const ExportWriter &writer);

}  // namespace nivlo::ledger::interchange
