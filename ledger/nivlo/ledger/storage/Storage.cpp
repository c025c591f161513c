// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/Storage.h"

#include "nivlo/ledger/storage/BulkRows.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/LibraryOrder.h"
#include "nivlo/ledger/storage/LineBreaks.h"
#include "nivlo/ledger/storage/StandardLibrary.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <limits>

namespace nivlo::ledger::storage {

namespace {

// Holds the rules that the storage back ends share, and leaves the statements themselves to
// functions that a back end supplies. Single edits are checked here and then passed on; larger
// ones go through rewrite, which inside one write transaction confirms the claims, obtains the
// current content, lets a planner decide the changes, writes them and records them as history. The
// content read before the planning also supplies the earlier state of each record for that
// history. Broken rules and conflicts end in the raise functions at the end, which hold the error
// codes and messages.
bool isBlank(const QString &text)
{
    return QStringView(text).trimmed().isEmpty();
}

// Texts that no back end can store as they are: half of a surrogate pair
// would become a replacement character, and a text parameter of PostgreSQL
// ends at U+0000, which would cut the text short.
bool isInvalidUnicode(const QString &text)
{
    return !QStringView(text).isValidUtf16() || text.contains(QChar(u'\0'));
}

}  // namespace

// The check comes first, so that bad input raises before the back end is called. The fence and
// author are passed on unexamined.
qint32 Storage::createExplanation(const Explanation &explanation,
                                  const std::optional<ClaimFence> &fence,
                                  const ChangeAuthor &author)
{
    checkExplanation(explanation);
    return doCreateExplanation(explanation, fence, author);
}

void Storage::updateExplanation(const Explanation &explanation,
                                const std::optional<ClaimFence> &fence,
                                const ChangeAuthor &author)
{
    checkExplanation(explanation);
    doUpdateExplanation(explanation, fence, author);
}

qint32 Storage::createGroup(const QString &name, const ChangeAuthor &author)
{
    checkGroupName(name);
    return doCreateGroup(name, author);
}

// The version the user saw goes to the back end with the name; the comparison is not made here.
void Storage::renameGroup(qint32 id,
                          const QString &name,
                          qint64 seenVersion,
                          const ChangeAuthor &author)
{
    checkGroupName(name);
    doRenameGroup(id, name, seenVersion, author);
}

LibraryContent Storage::content()
{
    // Taken first: a change committed while the reads run makes it differ
    // from any version read later.
    const std::optional<qint64> version = dataVersion();
    // Braced initialisers are evaluated from left to right, so the groups are read before the
    // explanations.
    return {groups(),
            explanations({std::nullopt, {{ExplanationField::GroupId}, {ExplanationField::Code}}}),
            version};
}

// A library that also implements BulkRows reads the rows its own way; for any other, the whole
// content is loaded and walked in memory.
void readRows(Storage &library, const std::function<void(const StoredRow &)> &visit)
{
    if (auto *bulk = dynamic_cast<BulkRows *>(&library)) {
        bulk->readRows(visit);
        return;
    }
    forEachRow(library.content(), [&](const ExplanationGroup &group, const Explanation *explanation) {
        const QByteArray name = group.name.toUtf8();
        // A null explanation stands for a row with a group alone; it is visited with an empty code
        // and text and a collect of 0.
        if (!explanation) {
            visit({name, {}, {}, 0});
            return;
        }
        const QByteArray code = explanation->code.toUtf8();
        const QByteArray text = explanation->text.toUtf8();
        visit({name, code, text, explanation->collect});
    });
}

// Returns the number of the history batch, or 0 where the changes came to nothing.
qint64 Storage::rewrite(const std::vector<ClaimFence> &claims,
                        const LibraryContent *seen,
                        const ChangePlanner &planner,
                        const ChangeProgress &progress,
                        const ChangeAuthor &author)
{
    qint64 batch = 0;
    inWriteTransaction([&] {
        // A lost claim has to raise before anything is planned or written.
        for (const ClaimFence &claim : claims)
            requireClaimHeld(claim);
        std::optional<LibraryContent> read;
        // The caller's content is reused only while its version is still the library's: seen at 12
        // and now 13, it is read again, as it is when no version is known on either side.
        if (!seen || !seen->version || dataVersion() != seen->version)
            read = content();
        const LibraryContent &before = read ? *read : *seen;
        const LibraryChanges changes = planner(before);
        // The history is written inside the same transaction as the changes it describes.
        batch = recordHistory(author, writeChanges(changes, before, progress));
    });
    return batch;
}

// The order of the steps matters. Deletions come first and free their codes; groups are restored,
// renamed and created before explanations are put into them; groups are deleted last, after
// explanations have been moved out, since a group in use cannot be deleted. Each write adds one
// record with the state before and after.
std::vector<RecordChange> Storage::writeChanges(const LibraryChanges &changes,
                                                const LibraryContent &before,
                                                const ChangeProgress &progress)
{
    constexpr std::size_t kProgressStep = 1000;
    const std::size_t total = changes.size();
    std::size_t written = 0;
    // Counts only where a progress function is set. With 2500 changes it reports at 1000 and 2000,
    // and the call at the end reports 2500.
    const auto step = [&] {
        if (progress && ++written % kProgressStep == 0)
            progress(written, total);
    };
    // Both tables hold pointers into before, which must therefore stay unchanged until this
    // function returns.
    QHash<qint32, const Explanation *> explanationsBefore;
    explanationsBefore.reserve(qsizetype(before.explanations.size()));
    for (const Explanation &explanation : before.explanations)
        explanationsBefore.insert(explanation.id, &explanation);
    QHash<qint32, const ExplanationGroup *> groupsBefore;
    groupsBefore.reserve(qsizetype(before.groups.size()));
    for (const ExplanationGroup &group : before.groups)
        groupsBefore.insert(group.id, &group);
    const auto explanationBefore = [&](qint32 id) -> std::optional<Explanation> {
        // An unknown id gives a null pointer, and the record then has no earlier state.
        if (const Explanation *found = explanationsBefore.value(id))
            return *found;
        return std::nullopt;
    };
    const auto groupBefore = [&](qint32 id) -> std::optional<ExplanationGroup> {
        if (const ExplanationGroup *found = groupsBefore.value(id))
            return *found;
        return std::nullopt;
    };

    std::vector<RecordChange> recorded;
    recorded.reserve(total);
    for (const qint32 id : changes.explanationsToDelete) {
        removeExplanation(id);
        recorded.push_back(RecordChange::ofExplanation(id, explanationBefore(id), std::nullopt));
        step();
    }
    for (const ExplanationGroup &group : changes.groupsToRestore) {
        checkGroupName(group.name);
        reinsertGroup(group);
        recorded.push_back(RecordChange::ofGroup(group.id, std::nullopt, group));
        step();
    }
    for (const ExplanationGroup &group : changes.groupsToRename) {
        checkGroupName(group.name);
        writeGroup(group);
        recorded.push_back(RecordChange::ofGroup(group.id, groupBefore(group.id), group));
        step();
    }
    // Ids in the order of groupsToCreate, because a planner cannot know them yet and refers to a
    // new group by position: a newGroup of 1 takes the id of the second name.
    std::vector<qint32> createdGroups;
    for (const QString &name : changes.groupsToCreate) {
        checkGroupName(name);
        const qint32 id = insertGroup(name);
        createdGroups.push_back(id);
        recorded.push_back(RecordChange::ofGroup(id, std::nullopt, ExplanationGroup{id, name}));
        step();
    }
    const auto placed = [&](const PlacedExplanation &change) {
        Explanation explanation = change.explanation;
        // The id must be filled in before the check, which refuses a group id of 0 or less. A
        // position outside the list makes at() throw.
        if (change.newGroup)
            explanation.groupId = createdGroups.at(*change.newGroup);
        checkExplanation(explanation);
        return explanation;
    };
    for (const PlacedExplanation &change : changes.explanationsToChange) {
        const Explanation explanation = placed(change);
        writeExplanation(explanation);
        recorded.push_back(RecordChange::ofExplanation(
            explanation.id, explanationBefore(explanation.id), explanation));
        step();
    }
    // Restored explanations already carry their id; those added below receive theirs from the
    // insert.
    for (const Explanation &explanation : changes.explanationsToRestore) {
        checkExplanation(explanation);
        reinsertExplanation(explanation);
        recorded.push_back(RecordChange::ofExplanation(explanation.id, std::nullopt, explanation));
        step();
    }
    // Added kAddedAtOnce at a time where the back end writes them so, the
    // rest one by one.
    BulkRows *const bulk = dynamic_cast<BulkRows *>(this);
    std::vector<Explanation> batch;
    batch.reserve(BulkRows::kAddedAtOnce);
    const auto addBatch = [&] {
        std::vector<qint32> ids;
        // The bulk insert is used for full batches only. Twice kAddedAtOnce plus three additions
        // make two bulk calls and three single inserts.
        if (bulk && batch.size() == BulkRows::kAddedAtOnce)
            ids = bulk->insertExplanations(batch);
        else
            for (const Explanation &explanation : batch)
                ids.push_back(insertExplanation(explanation));
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // The ids must come back in the order of the batch, or the history would name the
            // wrong records.
            batch[i].id = ids[i];
            recorded.push_back(RecordChange::ofExplanation(ids[i], std::nullopt, batch[i]));
            step();
        }
        batch.clear();
    };
    for (const PlacedExplanation &change : changes.explanationsToAdd) {
        batch.push_back(placed(change));
        if (batch.size() == BulkRows::kAddedAtOnce)
            addBatch();
    }
    // Writes the remainder; an empty batch passes through without effect.
    addBatch();
    for (const qint32 id : changes.groupsToDelete) {
        removeGroup(id);
        recorded.push_back(RecordChange::ofGroup(id, groupBefore(id), std::nullopt));
        step();
    }
    if (progress)
        progress(written, total);
    return recorded;
}

// Inserts directly, without the checks of the public functions, and records the whole filling as
// one batch of the process itself.
void Storage::fillStandardExplanations(const QString &languageCode)
{
    std::vector<RecordChange> filled;
    fillStandardLibrary(
        languageCode,
        [&](const QString &name) {
            const qint32 id = insertGroup(name);
            filled.push_back(RecordChange::ofGroup(id, std::nullopt, ExplanationGroup{id, name}));
            return id;
        },
        [&](const StandardGroup::Entry &entry, qint64 groupId) {
            // The id stays 0 until the insert returns the real one, which has to be set before the
            // record is made. The group id came from a qint32 in the callback above, so narrowing
            // it loses nothing.
            Explanation explanation{0, entry.code, entry.text, qint32(groupId), 0};
            explanation.id = insertExplanation(explanation);
            filled.push_back(RecordChange::ofExplanation(explanation.id, std::nullopt, explanation));
        });
    insertHistory(ChangeAuthor::ofProcess(), filled);
}

qint64 Storage::recordHistory(const ChangeAuthor &author, std::vector<RecordChange> changes)
{
    // Records whose two states are the same are dropped; if none is left, no batch is written and
    // the result is 0.
    std::erase_if(changes, [](const RecordChange &change) { return change.changesNothing(); });
    const qint64 batch = changes.empty() ? 0 : insertHistory(author, changes);
    const auto now = std::chrono::steady_clock::now();
    // Pruning rides along with a recording, at most once per kPruneInterval for this object, even
    // when nothing was recorded. The steady clock keeps the interval right when the system time is
    // changed. The next time is set after the pruning, so one that throws remains due.
    if (now >= m_nextPrune) {
        pruneHistory();
        m_nextPrune = now + kPruneInterval;
    }
    return batch;
}

void Storage::history(const HistoryQuery &query,
                      const std::function<bool(const HistoryEntry &)> &visit)
{
    // The largest number lets the first page start at the newest change. Each later page asks for
    // changes below the last one seen, so entries recorded meanwhile do not shift the pages.
    qint64 below = std::numeric_limits<qint64>::max();
    for (;;) {
        const std::vector<HistoryEntry> page = historyPage(query, below);
        for (const HistoryEntry &entry : page)
            if (!visit(entry))
                return;
        // A short page is the last. When the entries fill their pages exactly, one more query
        // returns an empty page, which ends here before back() is reached.
        if (page.size() < std::size_t(kHistoryPage))
            return;
        below = page.back().change;
    }
}

void Storage::setHistoryRetentionDays(qint32 days)
{
    constexpr qint32 kMostDays = 36525;
    // Both ends are allowed: 1 and 36525 pass, 0 and 36526 are refused before anything is written.
    if (days < 1 || days > kMostDays)
        raiseLedgerError(
            LedgerError::kBadRetention,
            QCoreApplication::translate("ledger", "历史的保留天数须在1到%1之间").arg(kMostDays));
    writeHistoryRetentionDays(days);
}

// Lengths count characters as the dialogs' text boxes do (UTF-16 units);
// a code or text of blanks only counts as absent.
void Storage::checkExplanation(const Explanation &explanation)
{
    checkCodeAndText(explanation.code, explanation.text);
    // Finds an absent group only; whether a positive id exists is not looked up here.
    if (explanation.groupId <= 0)
        raiseLedgerError(LedgerError::kGroupMissing,
                         QCoreApplication::translate("ledger", "摘要类别不能为空"));
}

// The first broken rule raises, the code's before the text's, so a caller learns of one fault at a
// time.
void Storage::checkCodeAndText(const QString &code, const QString &text)
{
    if (isBlank(code))
        raiseLedgerError(LedgerError::kCodeMissing,
                         QCoreApplication::translate("ledger", "摘要代码不能为空"));
    if (isInvalidUnicode(code))
        raiseLedgerError(LedgerError::kCodeInvalid,
                         QCoreApplication::translate("ledger", "摘要代码含有无效的字符"));
    if (holdsLineBreak(code))
        raiseLedgerError(
            LedgerError::kCodeHasControlCharacter,
            QCoreApplication::translate("ledger", "摘要代码不能含有换行符、制表符等控制字符"));
    // A character outside the basic plane, such as an emoji, takes two units and counts as two.
    if (code.size() > kMaxCodeLength)
        raiseLedgerError(
            LedgerError::kCodeTooLong,
            QCoreApplication::translate("ledger", "摘要代码不能超过%1个字符").arg(kMaxCodeLength));
    if (isBlank(text))
        raiseLedgerError(LedgerError::kTextMissing,
                         QCoreApplication::translate("ledger", "摘要内容不能为空"));
    if (isInvalidUnicode(text))
        raiseLedgerError(LedgerError::kTextInvalid,
                         QCoreApplication::translate("ledger", "摘要内容含有无效的字符"));
    if (holdsLineBreak(text))
        raiseLedgerError(
            LedgerError::kTextHasControlCharacter,
            QCoreApplication::translate("ledger", "摘要内容不能含有换行符、制表符等控制字符"));
    if (text.size() > kMaxTextLength)
        raiseLedgerError(
            LedgerError::kTextTooLong,
            QCoreApplication::translate("ledger", "摘要内容不能超过%1个字符").arg(kMaxTextLength));
}

void Storage::checkGroupName(const QString &name)
{
    if (isBlank(name))
        raiseLedgerError(LedgerError::kGroupNameMissing,
                         QCoreApplication::translate("ledger", "类别名称不能为空"));
    if (isInvalidUnicode(name))
        raiseLedgerError(LedgerError::kGroupNameInvalid,
                         QCoreApplication::translate("ledger", "类别名称含有无效的字符"));
    if (holdsLineBreak(name))
        raiseLedgerError(
            LedgerError::kGroupNameHasControlCharacter,
            QCoreApplication::translate("ledger", "类别名称不能含有换行符、制表符等控制字符"));
}

// Both values go into one arg call, which replaces the markers in a single pass. With chained
// calls, a code that itself contains %2 would have the text inserted into it.
void Storage::raiseDuplicateCode(const QString &code, const QString &holderText)
{
    raiseLedgerError(
        LedgerError::kDuplicateCode,
        QCoreApplication::translate("ledger", "代码“%1”已被摘要“%1 - %2”使用，请换一个代码")
            .arg(code, holderText));
}

// For a group id that does not exist; raiseGroupGone has its own error code and tells the user
// that someone else may have deleted the group.
void Storage::raiseNoSuchGroup(qint32 groupId)
{
    raiseLedgerError(LedgerError::kNoSuchGroup,
                     QCoreApplication::translate("ledger", "摘要类别（编号%1）不存在").arg(groupId));
}

void Storage::raiseExplanationGone(qint32 id)
{
    raiseLedgerError(
        LedgerError::kExplanationGone,
        QCoreApplication::translate("ledger", "摘要（编号%1）已不存在，可能已被其他用户删除").arg(id));
}

void Storage::raiseDuplicateGroupName(const QString &name)
{
    raiseLedgerError(LedgerError::kDuplicateGroupName,
                     QCoreApplication::translate("ledger", "类别名称“%1”已经存在").arg(name));
}

void Storage::raiseGroupInUse(const QString &name)
{
    raiseLedgerError(
        LedgerError::kGroupInUse,
        QCoreApplication::translate("ledger", "类别“%1”下还有摘要，不能删除").arg(name));
}

void Storage::raiseGroupGone(qint32 id)
{
    raiseLedgerError(
        LedgerError::kGroupGone,
        QCoreApplication::translate("ledger", "摘要类别（编号%1）已不存在，可能已被其他用户删除")
            .arg(id));
}

// Shares kChangedMeanwhile with the group version below, so the code alone does not tell which
// kind of record was changed.
void Storage::raiseChangedMeanwhile(const QString &code, const QString &text)
{
    raiseLedgerError(LedgerError::kChangedMeanwhile,
                     QCoreApplication::translate(
                         "ledger",
                         "这条摘要在您修改期间已被其他用户改为 %1 - %2，您的修改没有保存")
                         .arg(code, text));
}

void Storage::raiseGroupChangedMeanwhile(const QString &name)
{
    raiseLedgerError(LedgerError::kChangedMeanwhile,
                     QCoreApplication::translate(
                         "ledger", "这个摘要类别在您修改期间已被其他用户改为“%1”，您的修改没有保存")
                         .arg(name));
}

void Storage::raiseClaimLost(qint32 claimId)
{
    raiseLedgerError(LedgerError::kClaimLost,
                     QCoreApplication::translate(
                         "ledger",
                         "任务（编号%1）已经结束，可能因连接中断、被管理员清除或被其他用户接管，"
                         "操作没有完成，请重新操作")
                         .arg(claimId));
}

}  // namespace nivlo::ledger::storage
