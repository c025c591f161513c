#include "nivlo/framework/RecordList.h"

#include "nivlo/automation/Error.h"

namespace nivlo::framework {

using automation::Args;
using automation::Error;
using automation::MemberTable;
using automation::ErrorCode::SubscriptOutOfRange;

void RecordList::Add(const Variant &row)
{
    append(row.toObjectOf<RecordFields>());
}

RecordFieldsPtr RecordList::Item(qint32 position) const
{
    if (position < 1 || position > Count())
        throw Error(
            SubscriptOutOfRange, QStringLiteral("RecordList.Item"),
            QStringLiteral("Subscript out of range: row %1 of %2").arg(position).arg(Count()));
    return m_rows[std::size_t(position - 1)];
}

const MemberTable<RecordList> &RecordList::members()
{
    static const auto kTable =
        MemberTable<RecordList>()
            .method(QStringLiteral("Count"), 0, 0,
                    [](RecordList &self, Args &) { return Variant(self.Count()); })
            .method(QStringLiteral("Add"), 1, 1,
                    [](RecordList &self, Args &args) {
                        self.Add(args[0].value());
                        return Variant();
                    })
            .method(QStringLiteral("Item"), 1, 1, [](RecordList &self, Args &args) {
                return Variant(self.Item(args[0].value().toInt32()));
            });
    return kTable;
}

}  // namespace nivlo::framework
