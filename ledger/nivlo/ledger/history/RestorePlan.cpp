// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/history/RestorePlan.h"

#include "nivlo/ledger/storage/LedgerErrors.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace nivlo::ledger::history {

using storage::Explanation;
using storage::ExplanationGroup;
namespace LedgerError = storage::LedgerError;
using storage::RecordChange;
using storage::RecordKind;

namespace {

// Plans restores on a copy of the library's content, without writing anything. A Restoration loads
// the records by id, putBack() alters the copy and notes the matching write, and changes() checks
// the finished copy before handing the writes over. The checks wait until the last record is back,
// because states in between may clash where the final one does not. An undo also compares its
// records with what the batch left, before it puts the first one back.
bool sameFields(const Explanation &a, const Explanation &b)
{
    return a.code == b.code && a.text == b.text && a.groupId == b.groupId && a.collect == b.collect;
}

QString explanationLabel(const Explanation &explanation)
{
    return QCoreApplication::translate("ledger", "摘要“%1 %2”")
        .arg(explanation.code, explanation.text);
}

QString groupLabel(const ExplanationGroup &group)
{
    return QCoreApplication::translate("ledger", "类别“%1”").arg(group.name);
}

// The record of a change as the messages name it: as it is in the library,
// else as the change left it or found it.
QString recordLabel(const RecordChange &change)
{
    // The state after the change is missing for a deletion, so the state before it gives the name.
    // One of the two must be present, as the fallback is dereferenced unchecked.
    if (change.kind == RecordKind::Group)
        return groupLabel(change.groupAfter ? *change.groupAfter : *change.groupBefore);
    return explanationLabel(change.explanationAfter ? *change.explanationAfter
                                                    : *change.explanationBefore);
}

// The library as the restore leaves it, and the changes that make it so.
class Restoration
{
public:
    explicit Restoration(const storage::LibraryContent &content)
    {
        // Records are copied under their ids, so the restore can alter them while the given
        // content stays as it was.
        m_explanations.reserve(qsizetype(content.explanations.size()));
        for (const Explanation &explanation : content.explanations)
            m_explanations.insert(explanation.id, explanation);
        for (const ExplanationGroup &group : content.groups)
            m_groups.insert(group.id, group);
    }

    // Whether the record is as the change left it.
    bool isAsLeftBy(const RecordChange &change) const
    {
        if (change.kind == RecordKind::Group) {
            const auto found = m_groups.constFind(change.id);
            // Where either side is missing, they agree only if both are. A group the batch deleted
            // and that is still gone gives true == true; one that has come back gives false ==
            // true, so it counts as changed.
            if (found == m_groups.cend() || !change.groupAfter)
                return (found == m_groups.cend()) == !change.groupAfter;
            return found->name == change.groupAfter->name;
        }
        const auto found = m_explanations.constFind(change.id);
        // The same rule as for groups: absent now and absent after the change is a match, absent
        // on one side only is not.
        if (found == m_explanations.cend() || !change.explanationAfter)
            return (found == m_explanations.cend()) == !change.explanationAfter;
        return sameFields(*found, *change.explanationAfter);
    }

    // Puts the record back as the change found it.
    void putBack(const RecordChange &change)
    {
        if (change.kind == RecordKind::Group)
            putGroupBack(change.id, change.groupBefore);
        else
            putExplanationBack(change.id, change.explanationBefore);
    }

    // The changes, once the library they leave passes the checks of a write.
    storage::LibraryChanges changes() const
    {
        // The codes and names of the records left as they are, then each
        // record put back in turn.
        const QSet<qint32> placedExplanations(m_placedExplanations.begin(),
                                              m_placedExplanations.end());
        // Maps each code to the id that holds it, so that a clash can name the other explanation.
        QHash<QString, qint32> codeOwners;
        codeOwners.reserve(m_explanations.size());
        QSet<qint32> groupsInUse;
        for (const Explanation &explanation : m_explanations) {
            // Records put back are left out here and added one by one below; otherwise each would
            // find itself as the owner of its code. If a batch swapped codes A and B between
            // explanations 1 and 2, undoing it places both, and neither meets the other's old
            // code.
            if (!placedExplanations.contains(explanation.id))
                codeOwners.insert(explanation.code, explanation.id);
            // Counts the explanations put back as well, since they too would keep a group from
            // being deleted.
            groupsInUse.insert(explanation.groupId);
        }
        for (const qint32 id : m_placedExplanations) {
            const Explanation &explanation = m_explanations[id];
            // The owner found is either a record left as it was or one put back earlier in this
            // loop.
            if (const auto owner = codeOwners.constFind(explanation.code);
                owner != codeOwners.cend())
                storage::raiseLedgerError(
                    LedgerError::kRestoreCodeTaken,
                    QCoreApplication::translate(
                        "ledger", "摘要代码“%1”现在由另一条摘要“%1 %2”使用，%3没有恢复")
                        .arg(explanation.code, m_explanations[*owner].text,
                             explanationLabel(explanation)));
            codeOwners.insert(explanation.code, id);
            // Looks at the groups as the restore leaves them, so a group that the same undo brings
            // back counts as present, wherever it stands among the entries.
            if (!m_groups.contains(explanation.groupId))
                storage::raiseLedgerError(
                    LedgerError::kRestoreGroupGone,
                    QCoreApplication::translate(
                        "ledger", "%1所在的类别（编号%2）已不存在，没有恢复；请先恢复这个类别")
                        .arg(explanationLabel(explanation))
                        .arg(explanation.groupId));
        }
        // Names are checked as codes are: first those of the groups left alone, then each group
        // put back in turn.
        const QSet<qint32> placedGroups(m_placedGroups.begin(), m_placedGroups.end());
        QSet<QString> names;
        for (const ExplanationGroup &group : m_groups)
            if (!placedGroups.contains(group.id))
                names.insert(group.name);
        for (const qint32 id : m_placedGroups) {
            const ExplanationGroup &group = m_groups[id];
            if (names.contains(group.name))
                storage::raiseLedgerError(
                    LedgerError::kRestoreNameTaken,
                    QCoreApplication::translate("ledger",
                                                "类别名称“%1”现在由另一个类别使用，没有恢复")
                        .arg(group.name));
            names.insert(group.name);
        }
        // Explanations deleted by the same plan have already left the copy, so undoing an import
        // that added a group together with its explanations passes. One added to that group since
        // then is still counted and stops the deletion.
        for (const ExplanationGroup &group : m_deletedGroups)
            if (groupsInUse.contains(group.id))
                storage::raiseLedgerError(
                    LedgerError::kGroupInUse,
                    QCoreApplication::translate("ledger", "%1下还有摘要，不能删除，没有恢复")
                        .arg(groupLabel(group)));
        return m_changes;
    }

private:
    // Compares the wanted state with the present one. No state before means delete if present,
    // else nothing; a state before means change if present with other fields, restore if absent,
    // and nothing if equal.
    void putExplanationBack(qint32 id, const std::optional<Explanation> &before)
    {
        const auto current = m_explanations.constFind(id);
        const bool present = current != m_explanations.cend();
        if (!before) {
            if (present) {
                m_changes.explanationsToDelete.push_back(id);
                m_explanations.remove(id);
            }
            return;
        }
        // An explanation that is already right causes no write and is not marked as placed, so
        // changes() counts its code among those left alone.
        if (present && sameFields(*current, *before))
            return;
        if (present)
            m_changes.explanationsToChange.push_back({*before, std::nullopt});
        else
            m_changes.explanationsToRestore.push_back(*before);
        // Keeps the copy in step with the write just noted; changes() checks the copy, not the
        // list of writes.
        m_explanations.insert(id, *before);
        m_placedExplanations.push_back(id);
    }

    void putGroupBack(qint32 id, const std::optional<ExplanationGroup> &before)
    {
        const auto current = m_groups.constFind(id);
        const bool present = current != m_groups.cend();
        if (!before) {
            if (present) {
                m_changes.groupsToDelete.push_back(id);
                // Must come before the removal, which ends the validity of the iterator that
                // current holds.
                m_deletedGroups.push_back(*current);
                m_groups.remove(id);
            }
            return;
        }
        // The name is the only field compared, as in isAsLeftBy().
        if (present && current->name == before->name)
            return;
        if (present)
            m_changes.groupsToRename.push_back(*before);
        else
            m_changes.groupsToRestore.push_back(*before);
        m_groups.insert(id, *before);
        m_placedGroups.push_back(id);
    }

    // The working copy: it starts as the library is now and ends as the restore would leave it.
    QHash<qint32, Explanation> m_explanations;
    QHash<qint32, ExplanationGroup> m_groups;
    // The writes that lead from the content given to the working copy, added to whenever that copy
    // is altered.
    storage::LibraryChanges m_changes;
    std::vector<qint32> m_placedExplanations;  // put back or changed
    std::vector<qint32> m_placedGroups;
    // Kept whole because the groups have left m_groups, while the check in changes() still needs
    // their names for its message.
    std::vector<ExplanationGroup> m_deletedGroups;
};

}  // namespace

storage::LibraryChanges planChangeRestore(const storage::HistoryEntry &entry,
                                          const storage::LibraryContent &content)
{
    Restoration restoration(content);
    restoration.putBack(entry.record);
    // Raises where the result breaks a check, so a plan that is returned has passed them.
    return restoration.changes();
}

storage::LibraryChanges planBatchUndo(qint64 batch,
                                      const std::vector<storage::HistoryEntry> &entries,
                                      const storage::LibraryContent &content)
{
    // Limits the names in the message, not the count: with 12 records changed since, it says 12
    // and lists ten.
    constexpr qsizetype kListed = 10;
    Restoration restoration(content);
    QStringList changedSince;
    qsizetype count = 0;
    // This pass must finish before the first putBack(), which alters the copy that isAsLeftBy()
    // compares with.
    for (const storage::HistoryEntry &entry : entries) {
        if (restoration.isAsLeftBy(entry.record))
            continue;
        if (++count <= kListed)
            changedSince << recordLabel(entry.record);
    }
    // One difference refuses the whole batch. The labels are appended after the arg() calls, so a
    // "%1" in a record's text is not replaced.
    if (count > 0)
        storage::raiseLedgerError(
            LedgerError::kChangedSinceBatch,
            QCoreApplication::translate(
                "ledger", "批次%1之后，有%2处又有改变，为了不丢掉这些改变，批次没有撤销：")
                    .arg(batch)
                    .arg(count) +
                u'\n' + changedSince.join(u'\n'));
    for (const storage::HistoryEntry &entry : entries)
        restoration.putBack(entry.record);
    return restoration.changes();
}

}  // namespace nivlo::ledger::history
