#include "nivlo/ledger/storage/Storage.h"

#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/LineBreaks.h"

#include <QCoreApplication>

#include <algorithm>

namespace nivlo::ledger::storage {

namespace {

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Texts that no back end can store as they are: half of a surrogate pair
// would become a replacement character, and a text parameter of PostgreSQL
// ends at U+0000, which would cut the text short.
bool isInvalidUnicode(const QString &text)
{
    return !QStringView(text).isValidUtf16() || text.contains(QChar(u'\0'));
}

}  // namespace

qint32 Storage::createExplanation(const Explanation &explanation,
                                  const std::optional<ClaimFence> &fence)
{
    checkExplanation(explanation);
    return doCreateExplanation(explanation, fence);
}

void Storage::updateExplanation(const Explanation &explanation,
                                const std::optional<ClaimFence> &fence)
{
    checkExplanation(explanation);
    doUpdateExplanation(explanation, fence);
}

qint32 Storage::createGroup(const QString &name)
{
    checkGroupName(name);
    return doCreateGroup(name);
}

void Storage::renameGroup(qint32 id, const QString &name, qint64 seenVersion)
{
    checkGroupName(name);
    doRenameGroup(id, name, seenVersion);
}

LibraryContent Storage::content()
{
    return {groups(), explanations({std::nullopt, {{ExplanationField::GroupId}, {ExplanationField::Code}}})};
}

LibraryChanges Storage::rewrite(const std::vector<ClaimFence> &claims,
                                const ChangePlanner &planner,
                                const ChangeProgress &progress)
{
    LibraryChanges changes;
    inWriteTransaction([&] {
        for (const ClaimFence &claim : claims)
            requireClaimHeld(claim);
        changes = planner(content());
        writeChanges(changes, progress);
    });
    return changes;
}

void Storage::writeChanges(const LibraryChanges &changes, const ChangeProgress &progress)
{
    constexpr std::size_t kProgressStep = 1000;
    const std::size_t total = changes.size();
    std::size_t written = 0;
    const auto step = [&] {
        if (progress && ++written % kProgressStep == 0)
            progress(written, total);
    };
    for (const qint32 id : changes.explanationsToDelete) {
        removeExplanation(id);
        step();
    }
    std::vector<qint32> createdGroups;
    for (const QString &name : changes.groupsToCreate) {
        checkGroupName(name);
        createdGroups.push_back(insertGroup(name));
        step();
    }
    const auto placed = [&](const PlacedExplanation &change) {
        Explanation explanation = change.explanation;
        if (change.newGroup)
            explanation.groupId = createdGroups.at(*change.newGroup);
        checkExplanation(explanation);
        return explanation;
    };
    for (const PlacedExplanation &change : changes.explanationsToChange) {
        writeExplanation(placed(change));
        step();
    }
    for (const PlacedExplanation &change : changes.explanationsToAdd) {
        insertExplanation(placed(change));
        step();
    }
    for (const qint32 id : changes.groupsToDelete) {
        removeGroup(id);
        step();
    }
    if (progress)
        progress(written, total);
}

// Lengths count characters as the dialogs' text boxes do (UTF-16 units);
// a code or text of blanks only counts as absent.
void Storage::checkExplanation(const Explanation &explanation)
{
    checkCodeAndText(explanation.code, explanation.text);
    if (explanation.groupId <= 0)
        raiseLedgerError(LedgerError::kGroupMissing,
                         QCoreApplication::translate("ledger", "摘要类别不能为空"));
}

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

void Storage::raiseDuplicateCode(const QString &code)
{
    raiseLedgerError(LedgerError::kDuplicateCode,
                     QCoreApplication::translate("ledger", "摘要代码“%1”已经存在").arg(code));
}

void Storage::raiseNoSuchGroup(qint32 groupId)
{
    raiseLedgerError(LedgerError::kNoSuchGroup,
                     QCoreApplication::translate("ledger", "摘要类别(编号%1)不存在").arg(groupId));
}

void Storage::raiseExplanationGone(qint32 id)
{
    raiseLedgerError(
        LedgerError::kExplanationGone,
        QCoreApplication::translate("ledger", "摘要(编号%1)已不存在,可能已被其他用户删除").arg(id));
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
        QCoreApplication::translate("ledger", "类别“%1”下还有摘要,不能删除").arg(name));
}

void Storage::raiseGroupGone(qint32 id)
{
    raiseLedgerError(
        LedgerError::kGroupGone,
        QCoreApplication::translate("ledger", "摘要类别(编号%1)已不存在,可能已被其他用户删除")
            .arg(id));
}

void Storage::raiseChangedMeanwhile(const QString &code, const QString &text)
{
    raiseLedgerError(LedgerError::kChangedMeanwhile,
                     QCoreApplication::translate(
                         "ledger",
                         "这条摘要在您修改期间已被其他用户改为 %1 - %2,您的修改没有保存")
                         .arg(code, text));
}

void Storage::raiseGroupChangedMeanwhile(const QString &name)
{
    raiseLedgerError(LedgerError::kChangedMeanwhile,
                     QCoreApplication::translate(
                         "ledger", "这个摘要类别在您修改期间已被其他用户改为“%1”,您的修改没有保存")
                         .arg(name));
}

void Storage::raiseClaimLost(qint32 claimId)
{
    raiseLedgerError(LedgerError::kClaimLost,
                     QCoreApplication::translate(
                         "ledger",
                         "任务(编号%1)已经结束,可能因连接中断、被管理员清除或被其他用户接管,"
                         "操作没有完成,请重新操作")
                         .arg(claimId));
}

}  // namespace nivlo::ledger::storage
