#include "nivlo/ledger/interchange/ImportPlan.h"

#include "nivlo/ledger/storage/Storage.h"
#include "nivlo/automation/Error.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <unordered_map>

namespace nivlo::ledger::interchange {

namespace {

// Plans the rows one by one against the content.
class Planner
{
public:
    Planner(const storage::LibraryContent &content, bool replace)
        : m_content(content), m_replace(replace)
    {
        for (const storage::ExplanationGroup &group : content.groups)
            m_groupIds.insert(group.name, group.id);
        for (const storage::Explanation &explanation : content.explanations)
            m_explanations.insert(explanation.code, &explanation);
    }

    void plan(const LibraryRow &row)
    {
        if (!passes(row, [&] { storage::Storage::checkGroupName(row.group); }))
            return;
        m_namedGroups.insert(row.group);
        if (row.isGroupOnly()) {
            placeIn(row.group);
            return;
        }
        if (!passes(row, [&] { storage::Storage::checkCodeAndText(row.code, row.text); }))
            return;
        const auto [seen, isFirst] = m_lines.emplace(row.code, row.line);
        if (!isFirst) {
            m_plan.problems.push_back(
                {row.line, QCoreApplication::translate("ledger", "摘要代码“%1”在第%2行已经出现")
                               .arg(row.code)
                               .arg(seen->second)});
            return;
        }
        storage::PlacedExplanation placed = placeIn(row.group);
        placed.explanation.code = row.code;
        placed.explanation.text = row.text;
        if (const storage::Explanation *existing = m_explanations.value(row.code)) {
            placed.explanation.id = existing->id;
            placed.explanation.collect = row.collect.value_or(existing->collect);
            if (isSame(placed, *existing))
                ++m_plan.summary.unchanged;
            else
                m_plan.changes.explanationsToChange.push_back(std::move(placed));
        } else {
            placed.explanation.collect = row.collect.value_or(0);
            m_plan.changes.explanationsToAdd.push_back(std::move(placed));
        }
    }

    ImportPlan finish()
    {
        if (m_replace) {
            for (const storage::Explanation &explanation : m_content.explanations)
                if (!m_lines.contains(explanation.code))
                    m_plan.changes.explanationsToDelete.push_back(explanation.id);
            for (const storage::ExplanationGroup &group : m_content.groups)
                if (!m_namedGroups.contains(group.name))
                    m_plan.changes.groupsToDelete.push_back(group.id);
        }
        ImportSummary &summary = m_plan.summary;
        summary.groupsCreated = m_plan.changes.groupsToCreate.size();
        summary.added = m_plan.changes.explanationsToAdd.size();
        summary.changed = m_plan.changes.explanationsToChange.size();
        summary.deleted = m_plan.changes.explanationsToDelete.size();
        summary.groupsDeleted = m_plan.changes.groupsToDelete.size();
        return std::move(m_plan);
    }

private:
    // Runs a check of the library; a refusal becomes the row's problem.
    template<class Check>
    bool passes(const LibraryRow &row, Check &&check)
    {
        try {
            check();
            return true;
        } catch (const automation::Error &error) {
            m_plan.problems.push_back({row.line, error.description()});
            return false;
        }
    }

    // An explanation filed under the group of that name, created where there is none.
    storage::PlacedExplanation placeIn(const QString &group)
    {
        storage::PlacedExplanation placed;
        if (const auto found = m_groupIds.constFind(group); found != m_groupIds.cend()) {
            placed.explanation.groupId = *found;
            return placed;
        }
        const auto [created, isNew] =
            m_newGroups.emplace(group, m_plan.changes.groupsToCreate.size());
        if (isNew)
            m_plan.changes.groupsToCreate.push_back(group);
        placed.newGroup = created->second;
        return placed;
    }

    static bool isSame(const storage::PlacedExplanation &placed,
                       const storage::Explanation &existing)
    {
        const storage::Explanation &wanted = placed.explanation;
        return !placed.newGroup && wanted.groupId == existing.groupId &&
               wanted.text == existing.text && wanted.collect == existing.collect;
    }

    const storage::LibraryContent &m_content;
    bool m_replace;
    QHash<QString, qint32> m_groupIds;
    QHash<QString, const storage::Explanation *> m_explanations;
    std::unordered_map<QString, std::size_t> m_newGroups;
    std::unordered_map<QString, qsizetype> m_lines;  // the line of each code in the rows
    QSet<QString> m_namedGroups;
    ImportPlan m_plan;
};

}  // namespace

ImportPlan planImport(const std::vector<LibraryRow> &rows,
                      const storage::LibraryContent &content,
                      bool replace)
{
    Planner planner(content, replace);
    for (const LibraryRow &row : rows)
        planner.plan(row);
    return planner.finish();
}

}  // namespace nivlo::ledger::interchange
