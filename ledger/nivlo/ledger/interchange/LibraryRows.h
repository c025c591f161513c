#pragma once

#include "nivlo/ledger/interchange/LibraryImport.h"
#include "nivlo/ledger/storage/LibraryChanges.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace nivlo::ledger::interchange {

// The cells of a file as its reader found them, the header row first.
struct SheetRow
{
    qsizetype line = 0;
    QStringList cells;
};

struct Sheet
{
    std::vector<SheetRow> rows;
    std::vector<RowProblem> problems;  // lines that could not be read
};

// One row of a library file: an explanation with its group's name, or a
// group alone (code and text empty), so that an empty group is kept too.
struct LibraryRow
{
    qsizetype line = 0;
    QString group;
    QString code;
    QString text;
    std::optional<qint16> collect;  // absent where the file has no such column

    bool isGroupOnly() const { return code.isEmpty() && text.isEmpty(); }
};

// The cells of a row in column order; a group alone has no flag.
QStringList cellsOf(const LibraryRow &row);

struct LibraryRows
{
    std::vector<LibraryRow> rows;
    std::vector<RowProblem> problems;
};

// The library as rows, in library order: groups by id, each group's
// explanations by code, an empty group as a row of its own.
std::vector<LibraryRow> rowsOfLibrary(const storage::LibraryContent &content);

// The rows of a sheet whose first row names the columns in any language;
// unknown and missing columns, and flags other than 0 and 1, are problems.
LibraryRows rowsOfSheet(const Sheet &sheet);

}  // namespace nivlo::ledger::interchange
