// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/HistorySql.h"

namespace nivlo::ledger::storage {

namespace {

// The columns of historyPageSql(), in this order.
const char *const kColumns =
    "c.id, c.batch_id, b.written_at, b.user_name, b.computer, b.command, b.dialog, "
    "c.record_kind, c.record_id, "
    "CASE WHEN c.before_text IS NULL THEN 0 ELSE 1 END, c.before_code, c.before_text, "
    "c.before_group_id, c.before_collect, "
    "CASE WHEN c.after_text IS NULL THEN 0 ELSE 1 END, c.after_code, c.after_text, "
    "c.after_group_id, c.after_collect";
// Index of the before flag in kColumns, counted from 0; code, text, group id and collect follow it
// at 10 to 13.
constexpr int kBeforeColumn = 9;
// Five columns after kBeforeColumn and laid out alike, so the same offsets read either state. A
// column put into kColumns ahead of these moves both numbers.
constexpr int kAfterColumn = 14;

std::optional<StateColumns> explanationColumns(const std::optional<Explanation> &state)
{
    if (!state)
        return std::nullopt;
    return StateColumns{state->code, state->text, state->groupId, state->collect};
}

std::optional<StateColumns> groupColumns(const std::optional<ExplanationGroup> &state)
{
    if (!state)
        return std::nullopt;
    return StateColumns{std::nullopt, state->name, std::nullopt, std::nullopt};
}

// The WHERE clause of a query and the values of its parameters.
class Conditions
{
public:
    explicit Conditions(char mark) : m_mark(mark) {}

    // Binds a value and returns its parameter ("?3", "$3").
    QByteArray bind(SqlValue value)
    {
        // The size after the push is the parameter's number, so the first value gets 1 and the
        // numbers match the positions in the list that takeParams() hands over.
        m_params.push_back(std::move(value));
        return m_mark + QByteArray::number(qsizetype(m_params.size()));
    }
    void require(const QByteArray &condition)
    {
        // The condition goes in without brackets, so one with an OR at its top level must bring
        // its own.
        m_sql += (m_sql.isEmpty() ? " WHERE " : " AND ") + condition;
    }

    const QByteArray &sql() const { return m_sql; }
    // Leaves the list empty, so it comes after the last bind().
    std::vector<SqlValue> takeParams() { return std::move(m_params); }

private:
    char m_mark;
    QByteArray m_sql;
    std::vector<SqlValue> m_params;
};

}  // namespace

// historyPageSql() writes 'explanation' out in its SQL, so a name changed here must change there
// too.
QString recordKindName(RecordKind kind)
{
    return kind == RecordKind::Group ? QStringLiteral("group") : QStringLiteral("explanation");
}

std::optional<StateColumns> stateBefore(const RecordChange &change)
{
    return change.kind == RecordKind::Group ? groupColumns(change.groupBefore)
                                            : explanationColumns(change.explanationBefore);
}

std::optional<StateColumns> stateAfter(const RecordChange &change)
{
    return change.kind == RecordKind::Group ? groupColumns(change.groupAfter)
                                            : explanationColumns(change.explanationAfter);
}

// Pages go by change number, not by offset: the last number of one page, passed as `below`,
// selects the next, and changes written meanwhile do not shift it.
HistorySelect historyPageSql(const HistoryQuery &query, qint64 below, int limit, char parameterMark)
{
    // `below` is required first, so there is always a WHERE clause. With the mark '$', a query for
    // a user alone gives " WHERE c.id < $1 AND b.user_name = $2".
    Conditions where(parameterMark);
    where.require("c.id < " + where.bind(below));
    if (query.change)
        where.require("c.id = " + where.bind(*query.change));
    if (query.batch)
        where.require("c.batch_id = " + where.bind(*query.batch));
    if (query.user)
        where.require("b.user_name = " + where.bind(*query.user));
    if (query.sinceSeconds)
        where.require("b.written_at >= " + where.bind(*query.sinceSeconds));
    // Going through the record id also finds changes made while the explanation had another code.
    // The kind is tested inside and outside the subquery because an id alone does not tell an
    // explanation from a group. The value is bound once and its numbered parameter used twice.
    if (query.code) {
        // The explanations that ever had the code: their whole history.
        const QByteArray code = where.bind(*query.code);
        where.require(
            "c.record_kind = 'explanation' AND c.record_id IN (SELECT record_id FROM "
            "library_changes WHERE record_kind = 'explanation' AND (before_code = " +
            code + " OR after_code = " + code + "))");
    }
    // The limit is an int written as digits into the text, so it takes no parameter number.
    return {QByteArray("SELECT ") + kColumns +
                " FROM library_changes c JOIN library_batches b ON b.id = c.batch_id" +
                where.sql() + " ORDER BY c.id DESC LIMIT " + QByteArray::number(limit),
            where.takeParams()};
}

// The two readers keep this independent of a back end's result type. The column numbers follow the
// order of kColumns, so the two must change together.
HistoryEntry historyEntryOf(const std::function<qint64(int column)> &integer,
                            const std::function<QString(int column)> &text)
{
    HistoryEntry entry;
    entry.change = integer(0);
    entry.batch = integer(1);
    entry.writtenAt = integer(2);
    entry.author = {text(3), text(4), text(5), text(6)};
    const auto id = qint32(integer(8));
    const auto present = [&](int first) { return integer(first) != 0; };
    // A kind other than the group's name is read as an explanation.
    if (text(7) == recordKindName(RecordKind::Group)) {
        const auto group = [&](int first) -> std::optional<ExplanationGroup> {
            if (!present(first))
                return std::nullopt;
            // A group keeps its name in the text column, which is 11 for the state before and 16
            // for the state after.
            return ExplanationGroup{id, text(first + 2)};
        };
        entry.record = RecordChange::ofGroup(id, group(kBeforeColumn), group(kAfterColumn));
        return entry;
    }
    const auto explanation = [&](int first) -> std::optional<Explanation> {
        if (!present(first))
            return std::nullopt;
        // Reads columns 10 to 13 for the state before and 15 to 18 for the state after.
        return Explanation{id, text(first + 1), text(first + 2), qint32(integer(first + 3)),
                           qint16(integer(first + 4))};
    };
    entry.record =
        RecordChange::ofExplanation(id, explanation(kBeforeColumn), explanation(kAfterColumn));
    return entry;
}

}  // namespace nivlo::ledger::storage
