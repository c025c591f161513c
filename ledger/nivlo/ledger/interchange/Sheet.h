// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <vector>

namespace nivlo::ledger::interchange {

// One cell of a sheet as a reader found it.
struct SheetCell
{
    qsizetype column = 0;  // from 0
    QString text;
};

// The cells of one row, with the line (a CSV file's) or row number (an XLSX
// sheet's) it starts on. Empty cells may be left out.
struct SheetRow
{
    qsizetype line = 0;
    std::vector<SheetCell> cells;
};

// Takes the rows of a sheet as the reader of a file's format finds them, in
// order, the header row first, and the lines that cannot be read at all.
// Neither call may raise: the CSV reader makes them from libcsv's C code.
class SheetConsumer
{
public:
    virtual ~SheetConsumer() = default;
    virtual void takeRow(const SheetRow &row) = 0;
    virtual void refuseLine(qsizetype line, const QString &message) = 0;
};

// The name of a column as a spreadsheet shows it: 0 is "A", 26 is "AA".
QString columnName(qsizetype column);

}  // namespace nivlo::ledger::interchange
