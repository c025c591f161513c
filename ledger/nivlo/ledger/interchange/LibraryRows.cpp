#include "nivlo/ledger/interchange/LibraryRows.h"

#include "nivlo/ledger/interchange/LibraryColumns.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace nivlo::ledger::interchange {

namespace {

QString headerOf(LibraryColumn column)
{
    return translatedHeaders().at(qsizetype(column));
}

// Which cell holds which column, from the header row.
struct ColumnPositions
{
    std::map<LibraryColumn, qsizetype> positions;
    std::vector<RowProblem> problems;

    QString cell(const SheetRow &row, LibraryColumn column) const
    {
        const auto found = positions.find(column);
        return found == positions.end() ? QString() : row.cells.value(found->second);
    }
};

ColumnPositions positionsOf(const SheetRow &header)
{
    ColumnPositions result;
    const auto problem = [&](const QString &message) {
        result.problems.push_back({header.line, message});
    };
    for (qsizetype i = 0; i < header.cells.size(); ++i) {
        const QString &name = header.cells[i];
        if (name.trimmed().isEmpty())
            continue;
        const std::optional<LibraryColumn> column = columnOfHeader(name);
        if (!column)
            problem(QCoreApplication::translate("ledger", "未知的列“%1”").arg(name));
        else if (!result.positions.emplace(*column, i).second)
            problem(QCoreApplication::translate("ledger", "列“%1”出现了不止一次").arg(name));
    }
    for (const LibraryColumn required :
         {LibraryColumn::Group, LibraryColumn::Code, LibraryColumn::Text})
        if (!result.positions.contains(required))
            problem(QCoreApplication::translate("ledger", "缺少列“%1”").arg(headerOf(required)));
    return result;
}

// Whether the row holds text in a cell from that position on.
bool hasTextFrom(const SheetRow &row, qsizetype position)
{
    for (qsizetype i = position; i < row.cells.size(); ++i)
        if (!row.cells[i].isEmpty())
            return true;
    return false;
}

}  // namespace

QStringList cellsOf(const LibraryRow &row)
{
    return {row.group, row.code, row.text,
            row.isGroupOnly() ? QString() : QString::number(row.collect.value_or(0))};
}

std::vector<LibraryRow> rowsOfLibrary(const storage::LibraryContent &content)
{
    std::vector<const storage::Explanation *> byGroup;
    byGroup.reserve(content.explanations.size());
    for (const storage::Explanation &explanation : content.explanations)
        byGroup.push_back(&explanation);
    // Stable, so that each group's explanations stay in code order.
    std::stable_sort(byGroup.begin(), byGroup.end(),
                     [](const storage::Explanation *a, const storage::Explanation *b) {
                         return a->groupId < b->groupId;
                     });
    std::vector<LibraryRow> rows;
    rows.reserve(content.explanations.size() + content.groups.size());
    auto next = byGroup.cbegin();
    for (const storage::ExplanationGroup &group : content.groups) {
        while (next != byGroup.cend() && (*next)->groupId < group.id)
            ++next;  // an explanation of no listed group has no row
        if (next == byGroup.cend() || (*next)->groupId != group.id)
            rows.push_back({0, group.name, QString(), QString(), qint16(0)});
        for (; next != byGroup.cend() && (*next)->groupId == group.id; ++next)
            rows.push_back({0, group.name, (*next)->code, (*next)->text, (*next)->collect});
    }
    return rows;
}

LibraryRows rowsOfSheet(const Sheet &sheet)
{
    LibraryRows result;
    result.problems = sheet.problems;
    if (sheet.rows.empty()) {
        if (result.problems.empty())
            result.problems.push_back(
                {1, QCoreApplication::translate("ledger", "文件中没有标题行")});
        return result;
    }
    const ColumnPositions columns = positionsOf(sheet.rows.front());
    if (!columns.problems.empty()) {
        result.problems.insert(result.problems.begin(), columns.problems.begin(),
                               columns.problems.end());
        return result;
    }
    const bool hasCollect = columns.positions.contains(LibraryColumn::Collect);
    for (auto row = sheet.rows.begin() + 1; row != sheet.rows.end(); ++row) {
        if (!hasTextFrom(*row, 0))
            continue;
        LibraryRow parsed{row->line, columns.cell(*row, LibraryColumn::Group),
                          columns.cell(*row, LibraryColumn::Code),
                          columns.cell(*row, LibraryColumn::Text), std::nullopt};
        if (hasTextFrom(*row, sheet.rows.front().cells.size())) {
            result.problems.push_back(
                {row->line, QCoreApplication::translate("ledger", "本行的列比标题行多")});
            continue;
        }
        if (hasCollect) {
            const QString flag = columns.cell(*row, LibraryColumn::Collect).trimmed();
            if (flag.isEmpty() || flag == u"0")
                parsed.collect = 0;
            else if (flag == u"1")
                parsed.collect = 1;
            else {
                result.problems.push_back(
                    {row->line, QCoreApplication::translate("ledger", "“%1”只能是0或1")
                                    .arg(headerOf(LibraryColumn::Collect))});
                continue;
            }
        }
        result.rows.push_back(std::move(parsed));
    }
    return result;
}

}  // namespace nivlo::ledger::interchange
