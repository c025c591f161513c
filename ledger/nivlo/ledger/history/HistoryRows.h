// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"
#include "nivlo/ledger/storage/History.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace nivlo::ledger::history {

// The changes of the history as people read them: the words of the login's
// language for what was done and by what, and the records' states in short.

// The names of the library's groups by id, for the states of explanations.
using GroupNames = QHash<qint32, QString>;

// "新增摘要", "修改类别", ...: what the change did to which kind of record.
NIVLO_HOST_EXPORT QString actionLabel(const storage::RecordChange &change);
// What made the change: its command, after the caption of its dialog where
// a dialog made it ("凭证摘要库（nivlo）").
NIVLO_HOST_EXPORT QString sourceLabel(const storage::ChangeAuthor &author);
// A record's state in one line: a group's name; an explanation's code and
// text, its group's name (or number, where the group is gone) and its
// collect flag. Empty for a record that is not there.
NIVLO_HOST_EXPORT QString stateBefore(const storage::RecordChange &change,
                                      const GroupNames &groups);
NIVLO_HOST_EXPORT QString stateAfter(const storage::RecordChange &change, const GroupNames &groups);
// The batch's time in the local time of this computer, "yyyy-MM-dd HH:mm:ss".
NIVLO_HOST_EXPORT QString localTime(qint64 secondsSinceEpoch);

// The entry with every stored value: change, batch, time (UTC, ISO 8601),
// user, computer, command, dialog, record ("explanation" or "group"), id,
// action ("add", "change", "delete"), and before and after (null where the
// record is not there): code, text, group and collect (0 or 1) of an
// explanation, name of a group.
NIVLO_HOST_EXPORT QJsonObject historyJson(const storage::HistoryEntry &entry);

}  // namespace nivlo::ledger::history
