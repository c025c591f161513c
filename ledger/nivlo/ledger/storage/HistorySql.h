// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/History.h"

#include <QByteArray>

#include <functional>
#include <variant>
#include <vector>

namespace nivlo::ledger::storage {

// What the back ends share of the history's SQL: the columns of a change and
// the query of a page of the history, the same on every back end but for the
// form of a parameter ("?1" on SQLite, "$1" on PostgreSQL).

// The kind of record as the history's record_kind column holds it.
QString recordKindName(RecordKind kind);

// A record's state in the columns of a change: a group has its name in the
// text column and nothing in the others.
struct StateColumns
{
    std::optional<QString> code;
    QString text;
    std::optional<qint32> groupId;
    std::optional<qint32> collect;
};
std::optional<StateColumns> stateBefore(const RecordChange &change);
std::optional<StateColumns> stateAfter(const RecordChange &change);

using SqlValue = std::variant<qint64, QString>;

struct HistorySelect
{
    QByteArray sql;
    std::vector<SqlValue> params;  // for the parameters 1, 2, ...
};

// At most `limit` changes that the query selects, with the change number
// below `below`, newest first; read with historyEntryOf().
HistorySelect historyPageSql(const HistoryQuery &query,
                             qint64 below,
                             int limit,
                             char parameterMark);

// The entry of one row of historyPageSql(), read by column.
HistoryEntry historyEntryOf(const std::function<qint64(int column)> &integer,
                            const std::function<QString(int column)> &text);

}  // namespace nivlo::ledger::storage
