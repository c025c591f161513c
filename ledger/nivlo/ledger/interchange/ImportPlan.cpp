// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/ImportPlan.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <unordered_map>

namespace nivlo::ledger::interchange {

namespace {

// Only the ASCII digits count, not those of other scripts, and an empty code is not a number.
bool isDigits(QStringView code)
{
    return !code.isEmpty() &&
           std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A code of digits as a spreadsheet program shows it once it read it as a
// number: "0101" as "101", "000" as "0".
QStringView withoutLeadingZeros(QStringView digits)
{
    qsizetype first = 0;
    // The bound spares the last digit: for "000" first stops at 2, which leaves "0". The result is
    // a view into the caller's text.
    while (first + 1 < digits.size() && digits[first] == u'0')
        ++first;
    return digits.sliced(first);
}

// A text of the rows copied, so that a report outlives them.
QString deepCopy(const QString &text)
{
    // Building from pointer and length allocates a new buffer; a plain QString copy would go on
    // sharing the row's data.
    return QString(text.constData(), text.size());
}

// Counts each change but calls makeChange only while the listing has room, so the 51st change
// costs no copies of its texts.
void list(ChangeListing &listing, const auto &makeChange)
{
    if (listing.first.size() < kListedChanges)
        listing.first.push_back(makeChange());
    ++listing.count;
}

// Plans the rows one by one against the content.
class Planner
{
public:
    // Keeps references to the rows and the content, and its hashes hold views into their codes, so
    // both must outlive the planner and stay unchanged meanwhile. The indexes built here are what
    // planRow looks up.
    Planner(const LibraryRows &rows, const storage::LibraryContent &content, bool replace)
        : m_rows(rows), m_content(content), m_replace(replace),
          m_named(content.explanations.size(), false)
    {
        m_groupIds.reserve(qsizetype(content.groups.size()));
        m_groupNames.reserve(qsizetype(content.groups.size()));
        m_existing.reserve(qsizetype(content.explanations.size()));
        for (const storage::ExplanationGroup &group : content.groups) {
            m_groupIds.insert(group.name, group.id);
            m_groupNames.insert(group.id, group.name);
        }
        for (std::size_t i = 0; i < content.explanations.size(); ++i) {
            const QString &code = content.explanations[i].code;
            m_existing.insert(code, i);
            if (isDigits(code))
                m_zeroless.insert(withoutLeadingZeros(code), i);
        }
        findRepeatedCodes();
    }

    // Runs once for a planner, as the result is moved out. The rows go in file order, and finish()
    // comes last because it needs to know every explanation that a row has named.
    ImportPlan plan()
    {
        reserveChanges();
        for (std::size_t position = 0; position < m_rows.size(); ++position)
            planRow(m_rows.at(position), position);
        finish();
        return std::move(m_plan);
    }

private:
    // Room for as many changes as the rows can make: grown as it fills, a
    // vector of a large file's changes would for a moment take three times
    // their size.
    void reserveChanges()
    {
        std::size_t existing = 0;
        std::size_t codes = 0;
        for (std::size_t position = 0; position < m_rows.size(); ++position) {
            const QStringView code = m_rows.codeAt(position);
            codes += !code.isEmpty();
            // Ten rows with codes, four of them known to the library, reserve four changes and six
            // additions. These are upper limits: repeated, refused and unchanged rows use none of
            // their room.
            existing += !code.isEmpty() && m_existing.contains(code);
        }
        m_plan.changes.explanationsToChange.reserve(existing);
        m_plan.changes.explanationsToAdd.reserve(codes - existing);
    }

    // The first line of the code of each row whose code an earlier row has,
    // by the row's position.
    void findRepeatedCodes()
    {
        QHash<QStringView, qsizetype> firstLines;
        firstLines.reserve(qsizetype(m_rows.size()));
        for (std::size_t position = 0; position < m_rows.size(); ++position) {
            const QStringView code = m_rows.codeAt(position);
            if (code.isEmpty())
                continue;
            const auto first = firstLines.constFind(code);
            if (first == firstLines.cend())
                firstLines.insert(code, m_rows.lineAt(position));
            else
                m_firstLines.emplace(position, *first);
        }
    }

    // Turns one row into an addition, a change, an unchanged count or a problem. The refusals come
    // before placeIn(), so that a refused row does not create a group.
    void planRow(const LibraryRow &row, std::size_t position)
    {
        if (row.isGroupOnly()) {
            // Called for its effect alone: a group the library lacks is noted for creation, even
            // if no explanation goes into it.
            placeIn(row.group);
            return;
        }
        if (const auto first = m_firstLines.find(position); first != m_firstLines.end()) {
            m_plan.problems.add(row.line,
                                QCoreApplication::translate("ledger", "摘要代码“%1”在第%2行已经出现")
                                    .arg(row.code)
                                    .arg(first->second));
            return;
        }
        const auto existing = m_existing.constFind(row.code);
        if (existing == m_existing.cend()) {
            // Asked only for codes the library does not have; an exact match is taken as that
            // explanation, even where another differs from it by zeros.
            if (const storage::Explanation *twin = zerolessTwin(row)) {
                m_plan.problems.add(
                    row.line, QCoreApplication::translate(
                                  "ledger", "摘要代码“%1”与已有的“%2”只差开头的0，摘要内容也相同"
                                            "（表格程序可能把代码当作数字，去掉了开头的0）")
                                  .arg(row.code, twin->code));
                return;
            }
        }
        storage::PlacedExplanation placed = placeIn(row.group);
        placed.explanation.code = row.code;
        placed.explanation.text = row.text;
        if (existing == m_existing.cend()) {
            // A row without this value gives 0 to a new explanation, while an existing one keeps
            // its own value further down.
            placed.explanation.collect = row.collect.value_or(0);
            // Listed before the push, because the listing reads placed and the move below empties
            // it.
            list(m_plan.added, [&] { return ListedChange{std::nullopt, listed(row, placed)}; });
            m_plan.changes.explanationsToAdd.push_back(std::move(placed));
            return;
        }
        const storage::Explanation &before = m_content.explanations[*existing];
        // Marked before the comparison, since an unchanged explanation is named as well; unmarked,
        // finish() would delete it under replace.
        m_named[*existing] = true;
        placed.explanation.id = before.id;
        placed.explanation.collect = row.collect.value_or(before.collect);
        if (isSame(placed, before)) {
            ++m_plan.summary.unchanged;
            return;
        }
        list(m_plan.changed, [&] { return ListedChange{listed(before), listed(row, placed)}; });
        m_plan.changes.explanationsToChange.push_back(std::move(placed));
    }

    // Settles what the rows left unnamed, which is kept or, under replace, deleted, and then takes
    // the totals from the finished change lists. The unchanged count was already made row by row.
    void finish()
    {
        for (std::size_t i = 0; i < m_content.explanations.size(); ++i) {
            if (m_named[i])
                continue;
            const storage::Explanation &explanation = m_content.explanations[i];
            if (!m_replace) {
                ++m_plan.kept;
                continue;
            }
            list(m_plan.deleted, [&] { return ListedChange{listed(explanation), std::nullopt}; });
            m_plan.changes.explanationsToDelete.push_back(explanation.id);
        }
        if (m_replace) {
            // A set, so that each group of the library is checked by one lookup rather than a
            // search through the file's group names.
            const QSet<QString> named(m_rows.groups().begin(), m_rows.groups().end());
            for (const storage::ExplanationGroup &group : m_content.groups)
                if (!named.contains(group.name))
                    m_plan.changes.groupsToDelete.push_back(group.id);
        }
        ImportSummary &summary = m_plan.summary;
        summary.groupsCreated = m_plan.changes.groupsToCreate.size();
        summary.added = m_plan.changes.explanationsToAdd.size();
        summary.changed = m_plan.changes.explanationsToChange.size();
        summary.deleted = m_plan.changes.explanationsToDelete.size();
        summary.groupsDeleted = m_plan.changes.groupsToDelete.size();
    }

    // An existing explanation that the row's new code of digits names but
    // for leading zeros, with the same text.
    const storage::Explanation *zerolessTwin(const LibraryRow &row) const
    {
        if (!isDigits(row.code))
            return nullptr;
        // Entries with equal keys lie next to each other, so the walk ends at the first other key.
        // A new "101" finds an existing "0101", and a new "0101" finds "101", but only an equal
        // text makes it a twin.
        for (auto found = m_zeroless.constFind(withoutLeadingZeros(row.code));
             found != m_zeroless.cend() && found.key() == withoutLeadingZeros(row.code); ++found)
            if (m_content.explanations[*found].text == row.text)
                return &m_content.explanations[*found];
        return nullptr;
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
        // A group still to be created makes it a change whatever else matches. The code needs no
        // comparison, being what found the existing explanation.
        return !placed.newGroup && wanted.groupId == existing.groupId &&
               wanted.text == existing.text && wanted.collect == existing.collect;
    }

    ListedExplanation listed(const storage::Explanation &explanation) const
    {
        // A group id that the content does not list gives an empty name.
        return {m_groupNames.value(explanation.groupId), explanation.code, explanation.text,
                explanation.collect};
    }
    static ListedExplanation listed(const LibraryRow &row, const storage::PlacedExplanation &placed)
    {
        // Takes collect from placed, where a value missing in the row has already been filled in.
        return {row.group, deepCopy(row.code), deepCopy(row.text), placed.explanation.collect};
    }

    const LibraryRows &m_rows;
    const storage::LibraryContent &m_content;
    bool m_replace;
    QHash<QString, qint32> m_groupIds;
    QHash<qint32, QString> m_groupNames;
    QHash<QStringView, std::size_t> m_existing;  // by code, into the content
    QMultiHash<QStringView, std::size_t> m_zeroless;  // codes of digits without leading zeros
    std::vector<bool> m_named;  // explanations of the content that a row names
    // Names of groups to create, each with its index in groupsToCreate.
    std::unordered_map<QString, std::size_t> m_newGroups;
    std::unordered_map<std::size_t, qsizetype> m_firstLines;  // of repeated codes, by position
    ImportPlan m_plan;
};

}  // namespace

ImportPlan planImport(const LibraryRows &rows, const storage::LibraryContent &content, bool replace)
{
    // The planner lives only for this call, within the lifetime of both arguments.
    return Planner(rows, content, replace).plan();
}

}  // namespace nivlo::ledger::interchange
