// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/ProblemList.h"
#include "nivlo/ledger/interchange/Sheet.h"
#include "nivlo/ledger/interchange/TextPool.h"
#include "nivlo/ledger/storage/LibraryChanges.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace nivlo::ledger::interchange {

enum class LibraryColumn;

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

// The library as rows, in library order: groups by id, each group's
// explanations by code, an empty group as a row of its own.
std::vector<LibraryRow> rowsOfLibrary(const storage::LibraryContent &content);

// The good rows of a library file, in the order of the file, and the
// problems of the others. Kept compactly: a row takes a few bytes beside
// its code and text, and each group name is kept once.
class LibraryRows
{
public:
    std::size_t size() const { return m_entries.size(); }
    // The row at the position. Its code and text are views into these rows:
    // they stay valid while the rows live, and a copy of them made to outlive
    // the rows must be a deep one (QString(view.constData(), view.size())).
    LibraryRow at(std::size_t position) const;
    // The code and line of the row at the position, without making the row.
    QStringView codeAt(std::size_t position) const
    {
        const Entry &entry = m_entries[position];
        return QStringView(entry.texts, qsizetype(entry.codeSize));
    }
    qsizetype lineAt(std::size_t position) const { return qsizetype(m_entries[position].line); }
    // The names of the groups that the rows name, each once.
    const std::vector<QString> &groups() const { return m_groups; }

    // Adds a row that passed the library's checks of codes and texts.
    void add(const LibraryRow &row);

    ProblemList problems;

private:
    // 24 bytes: a row's code and text passed the library's checks, so their
    // sizes are small.
    struct Entry
    {
        const char16_t *texts;  // the code, then the text
        quint32 line;
        quint32 group;
        quint16 codeSize;
        quint16 textSize;
        qint8 collect;  // -1: no such column
    };

    std::deque<Entry> m_entries;  // no reallocation of all rows as they grow
    std::vector<QString> m_groups;
    QHash<QString, quint32> m_groupPositions;
    TextPool m_texts;
};

// Reads the rows of a library file from the rows of its sheet: the first
// row names the columns in any language, in any order. A row is a problem
// where a flag is not 0 or 1, where a cell holds text in a column that the
// header does not name, or where it fails the library's own checks of group
// names, codes and texts; unknown, repeated and missing columns are problems
// of the header, which then ends the reading (the first 20 listed, then a
// count).
class LibraryRowsReader final : public SheetConsumer
{
public:
    void takeRow(const SheetRow &row) override;
    void refuseLine(qsizetype line, const QString &message) override;

    // The rows read. Raises LedgerError::kFileTooLarge for a file of more
    // than kMaxImportRows rows.
    LibraryRows finish();

private:
    void readHeader(const SheetRow &header);
    void readRow(const SheetRow &row);
    std::optional<QString> problemOf(const SheetRow &row, LibraryRow &parsed) const;
    QString cell(const SheetRow &row, LibraryColumn column) const;

    LibraryRows m_rows;
    std::map<LibraryColumn, qsizetype> m_positions;
    bool m_headerRead = false;
    bool m_headerRefused = false;
    qsizetype m_rowCount = 0;
};

}  // namespace nivlo::ledger::interchange
