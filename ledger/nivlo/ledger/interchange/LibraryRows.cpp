// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/LibraryRows.h"

#include "nivlo/automation/Error.h"
#include "nivlo/ledger/interchange/LibraryColumns.h"
#include "nivlo/ledger/interchange/ImportLimits.h"
#include "nivlo/ledger/storage/LibraryOrder.h"
#include "nivlo/ledger/storage/Storage.h"

#include <QCoreApplication>

#include <algorithm>

namespace nivlo::ledger::interchange {

namespace {

// Header problems listed before the rest are only counted.
constexpr std::size_t kListedHeaderProblems = 20;

QString headerOf(LibraryColumn column)
{
    // The enum's value is the index, so the translated headers must stand in the order of
    // LibraryColumn.
    return translatedHeaders().at(qsizetype(column));
}

QString fromView(const char16_t *text, quint32 size)
{
    // The string points at the pooled characters without copying them, so it must not outlive the
    // pool that holds them.
    return QString::fromRawData(reinterpret_cast<const QChar *>(text), qsizetype(size));
}

bool isBlank(const SheetRow &row)
{
    // A row without cells counts as blank too, while a cell holding only spaces does not.
    return std::all_of(row.cells.begin(), row.cells.end(),
                       [](const SheetCell &cell) { return cell.text.isEmpty(); });
}

}  // namespace

QStringList cellsOf(const LibraryRow &row)
{
    // An absent flag is written as 0.
    return {row.group, row.code, row.text,
            row.isGroupOnly() ? QString() : QString::number(row.collect.value_or(0))};
}

std::vector<LibraryRow> rowsOfLibrary(const storage::LibraryContent &content)
{
    std::vector<LibraryRow> rows;
    // An upper bound: a group that has explanations adds no row of its own.
    rows.reserve(content.explanations.size() + content.groups.size());
    storage::forEachRow(content, [&](const storage::ExplanationGroup &group,
                                     const storage::Explanation *explanation) {
        if (explanation)
            rows.push_back({0, group.name, explanation->code, explanation->text,
                            explanation->collect});
        else
            rows.push_back({0, group.name, QString(), QString(), qint16(0)});
    });
    return rows;
}

LibraryRow LibraryRows::at(std::size_t position) const
{
    const Entry &entry = m_entries[position];
    // The text starts where the code ends: with a codeSize of 3, at texts + 3. A negative flag
    // turns back into an absent one.
    return {qsizetype(entry.line), m_groups[entry.group], fromView(entry.texts, entry.codeSize),
            fromView(entry.texts + entry.codeSize, entry.textSize),
            entry.collect < 0 ? std::nullopt : std::optional<qint16>(entry.collect)};
}

void LibraryRows::add(const LibraryRow &row)
{
    auto found = m_groupPositions.constFind(row.group);
    if (found == m_groupPositions.cend()) {
        // The size before the push is the index the new name is about to get, so the insertion
        // comes first.
        found = m_groupPositions.insert(row.group, quint32(m_groups.size()));
        m_groups.push_back(row.group);
    }
    // Code and text side by side, so that one pointer finds both.
    const QStringView texts = m_texts.add(row.code + row.text);
    // The sizes are narrowed to 16 bits below, which relies on the row having passed the library's
    // length checks.
    Q_ASSERT(row.code.size() <= storage::Storage::kMaxCodeLength &&
             row.text.size() <= storage::Storage::kMaxTextLength);
    m_entries.push_back(Entry{texts.utf16(), quint32(row.line), *found, quint16(row.code.size()),
                              quint16(row.text.size()), qint8(row.collect ? *row.collect : -1)});
}

void LibraryRowsReader::takeRow(const SheetRow &row)
{
    // The first row taken is the header, even a blank one.
    if (!m_headerRead) {
        m_headerRead = true;
        // The order of the conditions matters: rows after a refused header and blank rows are not
        // counted. A row past the limit is counted but not read, since this call may not raise;
        // finish() raises instead.
        readHeader(row);
    } else if (!m_headerRefused && !isBlank(row) && ++m_rowCount <= kMaxImportRows) {
        readRow(row);
    }
}

void LibraryRowsReader::refuseLine(qsizetype line, const QString &message)
{
    // Unreadable lines share the row limit with the readable ones, and are listed even before a
    // header was found.
    if (!m_headerRefused && ++m_rowCount <= kMaxImportRows)
        m_rows.problems.add(line, message);
}

LibraryRows LibraryRowsReader::finish()
{
    // Exactly kMaxImportRows rows still pass. This comes before anything is returned, so a file
    // over the limit yields no partial result.
    if (m_rowCount > kMaxImportRows)
        raiseOverLimit(QCoreApplication::translate("ledger", "文件超过%1行，不能导入")
                           .arg(kMaxImportRows));
    // Where lines were refused before any header, their problems already explain the failure.
    if (!m_headerRead && m_rows.problems.empty())
        m_rows.problems.add(1, QCoreApplication::translate("ledger", "文件中没有标题行"));
    // A member is not moved without being asked. The pool's blocks change owner but not address,
    // so the entries' pointers stay valid; the reader must not be used afterwards.
    return std::move(m_rows);
}

void LibraryRowsReader::readHeader(const SheetRow &header)
{
    std::size_t problems = 0;
    // Counts on past the listed ones: of 25 problems, 20 are listed and the closing line tells of
    // 5 more.
    const auto problem = [&](const QString &message) {
        if (++problems <= kListedHeaderProblems)
            m_rows.problems.add(header.line, message);
    };
    for (const SheetCell &cell : header.cells) {
        // A column with a blank header stays unnamed, and problemOf() then refuses rows with
        // content in it.
        if (cell.text.trimmed().isEmpty())
            continue;
        const std::optional<LibraryColumn> column = columnOfHeader(cell.text);
        if (!column)
            problem(QCoreApplication::translate("ledger", "未知的列“%1”").arg(cell.text));
        else if (!m_positions.emplace(*column, cell.column).second)
            problem(QCoreApplication::translate("ledger", "列“%1”出现了不止一次").arg(cell.text));
    }
    // The flag's column is not required; without it each row's flag stays absent.
    for (const LibraryColumn required :
         {LibraryColumn::Group, LibraryColumn::Code, LibraryColumn::Text})
        if (!m_positions.contains(required))
            problem(QCoreApplication::translate("ledger", "缺少列“%1”").arg(headerOf(required)));
    if (problems > kListedHeaderProblems)
        m_rows.problems.add(header.line,
                            QCoreApplication::translate("ledger", "标题行还有%1个问题没有列出")
                                .arg(problems - kListedHeaderProblems));
    // One problem is enough to have takeRow() and refuseLine() ignore the rest of the file.
    m_headerRefused = problems > 0;
}

void LibraryRowsReader::readRow(const SheetRow &row)
{
    LibraryRow parsed{row.line, cell(row, LibraryColumn::Group), cell(row, LibraryColumn::Code),
                      cell(row, LibraryColumn::Text), std::nullopt};
    // problemOf() must run before the row is added: it fills in the flag and makes the length
    // checks that add() relies on.
    if (const std::optional<QString> problem = problemOf(row, parsed))
        m_rows.problems.add(row.line, *problem);
    else
        m_rows.add(parsed);
}

// What is wrong with the row, or nothing; sets the row's flag.
std::optional<QString> LibraryRowsReader::problemOf(const SheetRow &row, LibraryRow &parsed) const
{
    for (const SheetCell &cell : row.cells) {
        const bool named = std::any_of(m_positions.begin(), m_positions.end(),
                                       [&](const auto &entry) { return entry.second == cell.column; });
        // Spaces count as content here, so nothing in an unnamed column is dropped silently.
        if (!named && !cell.text.isEmpty())
            return QCoreApplication::translate("ledger", "第%1列有内容，但标题行中这一列没有列名")
                .arg(columnName(cell.column));
    }
    if (m_positions.contains(LibraryColumn::Collect)) {
        // With the column present, a blank flag means 0, and " 1 " is read as 1.
        const QString flag = cell(row, LibraryColumn::Collect).trimmed();
        if (flag.isEmpty() || flag == u"0")
            parsed.collect = 0;
        else if (flag == u"1")
            parsed.collect = 1;
        else
            return QCoreApplication::translate("ledger", "“%1”只能是0或1")
                .arg(headerOf(LibraryColumn::Collect));
    }
    // The library's checks report by throwing. The error is turned into a message here, as
    // takeRow() may not raise and one bad row should not end the reading. A group alone has no
    // code or text to check.
    try {
        storage::Storage::checkGroupName(parsed.group);
        if (!parsed.isGroupOnly())
            storage::Storage::checkCodeAndText(parsed.code, parsed.text);
    } catch (const automation::Error &error) {
        return error.description();
    }
    return std::nullopt;
}

// The cell of the column in the row; the last where a row has several.
QString LibraryRowsReader::cell(const SheetRow &row, LibraryColumn column) const
{
    const auto position = m_positions.find(column);
    // Once the header was accepted, only the flag's column can be missing here.
    if (position == m_positions.end())
        return QString();
    QString text;
    for (const SheetCell &cell : row.cells)
        if (cell.column == position->second)
            text = cell.text;
    return text;
}

}  // namespace nivlo::ledger::interchange
