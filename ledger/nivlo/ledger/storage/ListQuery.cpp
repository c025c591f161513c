#include "nivlo/ledger/storage/ListQuery.h"

namespace nivlo::ledger::storage {

namespace {

const char *columnOf(ExplanationField field)
{
    switch (field) {
        case ExplanationField::Id:
            return "id";
        case ExplanationField::Code:
            return "code";
        case ExplanationField::Text:
            return "text";
        case ExplanationField::GroupId:
            return "group_id";
        case ExplanationField::Collect:
            return "is_collect";
    }
    return "id";
}

}  // namespace

QByteArray explanationListSql(const ExplanationQuery &query, const char *groupParameter)
{
    QByteArray sql = "SELECT id, code, text, group_id, is_collect, version FROM explanations";
    if (query.groupId)
        sql += QByteArray(" WHERE group_id = ") + groupParameter;
    sql += " ORDER BY ";
    for (const SortKey &key : query.order) {
        sql += columnOf(key.field);
        sql += key.descending ? " DESC, " : ", ";
    }
    sql += "id";
    return sql;
}

}  // namespace nivlo::ledger::storage
