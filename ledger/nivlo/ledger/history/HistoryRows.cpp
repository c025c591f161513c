// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/history/HistoryRows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonValue>

namespace nivlo::ledger::history {

using storage::RecordChange;
using storage::RecordKind;

namespace {

// Turns history entries into text for display and into JSON. For display, stateBefore() and
// stateAfter() each pass one side of a change to state(), which takes whichever record is there;
// historyJson() chooses by the record's kind instead. Display text is translated, while the JSON
// keys and action words are fixed, so programs can rely on them in any login language.
QString explanationState(const storage::Explanation &explanation, const GroupNames &groups)
{
    // A group that is missing from the names is shown by its number: id 7 gives "#7".
    const QString group =
        groups.value(explanation.groupId, QStringLiteral("#%1").arg(explanation.groupId));
    // One arg() call with all three strings replaces the placeholders in a single pass, so a "%1"
    // typed into an explanation's text stays as it is. Chained calls would substitute into it.
    return explanation.collect
               ? QCoreApplication::translate("ledger", "%1 %2（%3，不参与多栏账汇总）")
                     .arg(explanation.code, explanation.text, group)
               : QCoreApplication::translate("ledger", "%1 %2（%3）")
                     .arg(explanation.code, explanation.text, group);
}

QString state(const std::optional<storage::Explanation> &explanation,
              const std::optional<storage::ExplanationGroup> &group,
              const GroupNames &groups)
{
    // An explanation wins over a group; with neither there, the result is an empty string.
    if (explanation)
        return explanationState(*explanation, groups);
    return group ? group->name : QString();
}

QJsonValue explanationJson(const std::optional<storage::Explanation> &explanation)
{
    // Null, not an object with empty fields, marks a record that is not there, which is why the
    // return type is QJsonValue and not QJsonObject.
    if (!explanation)
        return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("code"), explanation->code},
                       {QStringLiteral("text"), explanation->text},
                       {QStringLiteral("group"), explanation->groupId},
                       {QStringLiteral("collect"), explanation->collect}};
}

QJsonValue groupJson(const std::optional<storage::ExplanationGroup> &group)
{
    if (!group)
        return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("name"), group->name}};
}

QString actionName(const RecordChange &change)
{
    if (change.isAdd())
        return QStringLiteral("add");
    // Whatever is neither an addition nor a deletion counts as a change.
    return change.isDelete() ? QStringLiteral("delete") : QStringLiteral("change");
}

}  // namespace

QString actionLabel(const RecordChange &change)
{
    const bool group = change.kind == RecordKind::Group;
    if (change.isAdd())
        return group ? QCoreApplication::translate("ledger", "新增类别")
                     : QCoreApplication::translate("ledger", "新增摘要");
    if (change.isDelete())
        return group ? QCoreApplication::translate("ledger", "删除类别")
                     : QCoreApplication::translate("ledger", "删除摘要");
    return group ? QCoreApplication::translate("ledger", "修改类别")
                 : QCoreApplication::translate("ledger", "修改摘要");
}

QString sourceLabel(const storage::ChangeAuthor &author)
{
    // The two known dialogs are replaced by their captions; another non-empty value is shown as
    // stored.
    QString dialog = author.dialog;
    if (dialog == storage::WritingDialog::kLibraryWindow)
        dialog = QCoreApplication::translate("ledger", "凭证摘要库");
    else if (dialog == storage::WritingDialog::kGroupDialog)
        dialog = QCoreApplication::translate("ledger", "摘要类别");
    // Without a dialog the command stands alone, with no empty caption or brackets around it.
    if (dialog.isEmpty())
        return author.command;
    return QCoreApplication::translate("ledger", "%1（%2）").arg(dialog, author.command);
}

QString stateBefore(const RecordChange &change, const GroupNames &groups)
{
    return state(change.explanationBefore, change.groupBefore, groups);
}

QString stateAfter(const RecordChange &change, const GroupNames &groups)
{
    return state(change.explanationAfter, change.groupAfter, groups);
}

QString localTime(qint64 secondsSinceEpoch)
{
    // With no time zone given, Qt converts to local time: 0 reads "1970-01-01 08:00:00" on a
    // computer at UTC+8.
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QJsonObject historyJson(const storage::HistoryEntry &entry)
{
    const RecordChange &change = entry.record;
    // Selects the same kind of record for both sides below. A group without a state before the
    // change gives null under "before" and its name under "after".
    const bool group = change.kind == RecordKind::Group;
    return {
        {QStringLiteral("change"), entry.change},
        {QStringLiteral("batch"), entry.batch},
        {QStringLiteral("time"),
         QDateTime::fromSecsSinceEpoch(entry.writtenAt, Qt::UTC).toString(Qt::ISODate)},
        {QStringLiteral("user"), entry.author.user},
        {QStringLiteral("computer"), entry.author.computer},
        {QStringLiteral("command"), entry.author.command},
        {QStringLiteral("dialog"), entry.author.dialog},
        {QStringLiteral("record"), group ? QStringLiteral("group") : QStringLiteral("explanation")},
        {QStringLiteral("id"), change.id},
        {QStringLiteral("action"), actionName(change)},
        {QStringLiteral("before"),
         group ? groupJson(change.groupBefore) : explanationJson(change.explanationBefore)},
        {QStringLiteral("after"),
         group ? groupJson(change.groupAfter) : explanationJson(change.explanationAfter)},
    };
}

}  // namespace nivlo::ledger::history
