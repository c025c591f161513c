// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/LibraryRows.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace nivlo::ledger::storage {
class Storage;
}  // namespace nivlo::ledger::storage

namespace nivlo::ledger::interchange {

// Writes the library's rows, read straight from the storage, as one
// worksheet of an XLSX workbook to the file at the path, under the
// translated header row, which stays frozen above the rows when they
// scroll; each column is as wide as its longest text, a Chinese character
// counting twice, and the text columns are formatted as text. The writer's
// own temporary files go to the folder. Returns why the workbook could not
// be written, if it could not.
std::optional<QString> writeXlsx(storage::Storage &library, const QString &path,
                                 const QString &temporaryFolder);

// A workbook of one worksheet written row by row in constant memory, for a
// table of any length up to what a sheet holds: the header row bold and
// frozen above the rows, each column as wide as given (in characters), the
// cells of number columns written as numbers, all others formatted as text.
// The writer's own temporary files go to the folder.
class XlsxTableWriter
{
public:
    // The rows a sheet holds under its header.
    static constexpr qint64 kMaxRows = 1048575;

    struct Column
    {
        QString header;
        double width = 10;
        bool number = false;
    };

    XlsxTableWriter(const QString &path,
                    const QString &temporaryFolder,
                    const QString &sheetName,
                    std::vector<Column> columns);
    ~XlsxTableWriter();
    XlsxTableWriter(const XlsxTableWriter &) = delete;
    XlsxTableWriter &operator=(const XlsxTableWriter &) = delete;

    // Writes the next row under the last; false, and nothing written, once
    // the sheet is full.
    bool writeRow(const QStringList &cells);
    // Ends the workbook; why it could not be written, if it could not.
    std::optional<QString> close();

private:
    struct Sheet;
    std::unique_ptr<Sheet> m_sheet;
};

}  // namespace nivlo::ledger::interchange
