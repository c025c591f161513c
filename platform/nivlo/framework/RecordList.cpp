// SPDX-License-Identifier: Apache-2.0
#include "nivlo/framework/RecordList.h"

#include "nivlo/automation/Error.h"
#include "nivlo/framework/PackedRows.h"

namespace nivlo::framework {

using automation::Args;
using automation::Error;
using automation::MemberTable;
using automation::ErrorCode::SubscriptOutOfRange;

// Serves a list whose rows come from two places: an immutable packed block first, then the
// individually appended records. Item turns a packed row into a record on first request and
// remembers it in m_made, which from then on stands in for the packed copy. Field follows the same
// precedence, so a change made through a record obtained from Item is also seen by column reads.
// With 3 packed and 2 appended rows, position 4 is the first appended one.
RecordList::RecordList() = default;

RecordList::RecordList(std::shared_ptr<const PackedRows> packed) : m_packed(std::move(packed))
{}

RecordList::~RecordList() = default;

std::size_t RecordList::packedCount() const
{
    return m_packed ? m_packed->rowCount() : 0;
}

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
    const auto index = std::size_t(position - 1);
    // Appended rows sit behind the packed ones: with 3 packed rows, position 5 gives index 4 and
    // so m_rows[1].
    if (index >= packedCount())
        return m_rows[index - packedCount()];
    RecordFieldsPtr &made = m_made[index];
    if (!made) {
        made = std::make_shared<RecordFields>();
        made->reserve(m_packed->fieldNames().size());
        // SetValue matches keys without regard to case, so field names differing only in case end
        // up as one key holding the last value.
        for (qsizetype field = 0; field < m_packed->fieldNames().size(); ++field)
            made->SetValue(m_packed->fieldNames()[field], m_packed->value(index, field));
    }
    return made;
}

RecordList::Field::Field(const RecordList &list, QString name)
    : m_list(list)
    , m_name(std::move(name))
    , m_packedField(list.m_packed ? list.m_packed->fieldIndex(m_name) : -1)
{}

const RecordFields *RecordList::Field::madeRow(qint32 position) const
{
    const auto index = std::size_t(position - 1);
    if (index >= m_list.packedCount())
        return m_list.Item(position).get();
    // Spares the hash lookup on each row while no packed row has been made.
    if (m_list.m_made.empty())
        return nullptr;
    const auto made = m_list.m_made.find(index);
    return made != m_list.m_made.end() ? made->second.get() : nullptr;
}

Variant RecordList::Field::value(qint32 position) const
{
    if (position < 1 || position > m_list.Count())
        return m_list.Item(position)->Value(m_name);  // raises SubscriptOutOfRange
    if (const RecordFields *row = madeRow(position))
        return row->Value(m_name);
    return m_list.m_packed->value(std::size_t(position - 1), m_packedField);
}

QStringView RecordList::Field::text(qint32 position, QString &scratch) const
{
    // A made row may have been changed since, so the packed text is viewed only while no record
    // exists for the position.
    if (position >= 1 && position <= m_list.Count() && !madeRow(position))
        return m_list.m_packed->text(std::size_t(position - 1), m_packedField, scratch);
    // The returned view points into scratch and lasts only until the caller changes or destroys
    // it.
    scratch = textOfValue(value(position));
    return scratch;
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
