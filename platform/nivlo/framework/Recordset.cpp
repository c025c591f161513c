// SPDX-License-Identifier: Apache-2.0
#include "nivlo/framework/Recordset.h"

#include "nivlo/automation/Error.h"

namespace nivlo::framework {

using automation::Args;
using automation::Error;
using automation::MemberTable;
using automation::ObjectPtr;

namespace {

// Exposes a recordset to late-bound callers through small Fields and Field objects, and implements
// the in-memory recordset behind the same interface. A caller asks the recordset for Fields, picks
// a Field by number or name, and reads its Value, which goes back to the recordset's current row.
// Both helper objects share ownership of the recordset, so they stay usable after the caller drops
// it. MoveNext steps m_position forward until it equals the row count, which is EOF.
const QString kSource = QStringLiteral("Recordset");

[[noreturn]] void raiseNoCurrentRow()
{
    throw Error(3021, kSource,
                QStringLiteral("Either BOF or EOF is True: there is no current row"));
}

// One field of the current row of a recordset.
class Field : public automation::Dispatchable<Field>
{
public:
    // The index is taken unchecked; Fields::indexOf has already limited it to the existing fields.
    Field(std::shared_ptr<Recordset> recordset, qsizetype index)
        : m_recordset(std::move(recordset)), m_index(index)
    {}

    // Value is read at the time of the call, so a Field kept across MoveNext gives the new row's
    // value, and raises once EOF is reached.
    static const MemberTable<Field> &members()
    {
        static const auto kTable =
            MemberTable<Field>()
                .getter(QStringLiteral("Name"),
                        [](Field &f) { return Variant(f.m_recordset->fieldName(f.m_index)); })
                .getter(QStringLiteral("Value"),
                        [](Field &f) { return f.m_recordset->fieldValue(f.m_index); });
        return kTable;
    }

private:
    std::shared_ptr<Recordset> m_recordset;
    qsizetype m_index;
};

// The fields of a recordset: Count, and Item by position from 0 or by name.
class Fields : public automation::Dispatchable<Fields>
{
public:
    explicit Fields(std::shared_ptr<Recordset> recordset) : m_recordset(std::move(recordset)) {}

    static const MemberTable<Fields> &members()
    {
        static const auto kTable =
            MemberTable<Fields>()
                .getter(QStringLiteral("Count"),
                        [](Fields &f) { return Variant(qint32(f.m_recordset->fieldCount())); })
                .method(QStringLiteral("Item"), 1, 1, [](Fields &f, Args &args) {
                    return Variant(ObjectPtr(
                        std::make_shared<Field>(f.m_recordset, f.indexOf(args[0].value()))));
                });
        return kTable;
    }

private:
    qsizetype indexOf(const Variant &which) const
    {
        // A string is always a name: "0" looks for a field called 0, not for the first field.
        // Where names repeat, the first match wins.
        if (which.isString()) {
            for (qsizetype i = 0; i < m_recordset->fieldCount(); ++i)
                if (m_recordset->fieldName(i).compare(which.toString(), Qt::CaseInsensitive) == 0)
                    return i;
        } else {
            const qint32 index = which.toInt32();
            // With 3 fields, 0 to 2 are accepted; -1 and 3 fall through to the error below.
            if (index >= 0 && index < m_recordset->fieldCount())
                return index;
        }
        throw Error(
            3265, kSource,
            QStringLiteral("Item cannot be found in the collection: %1").arg(which.toString()));
    }

    std::shared_ptr<Recordset> m_recordset;
};

}  // namespace

const MemberTable<Recordset> &Recordset::members()
{
    static const auto kTable =
        MemberTable<Recordset>()
            .getter(QStringLiteral("EOF"), [](Recordset &self) { return Variant(self.isEOF()); })
            .method(QStringLiteral("MoveNext"), 0, 0,
                    [](Recordset &self, Args &) {
                        self.MoveNext();
                        return Variant();
                    })
            .getter(QStringLiteral("Fields"), [](Recordset &self) {
                // shared_from_this needs the recordset to be owned by a shared_ptr already; one on
                // the stack would throw std::bad_weak_ptr here.
                auto me = self.shared_from_this();
                return Variant(ObjectPtr(std::make_shared<Fields>(std::move(me))));
            });
    return kTable;
}

MemoryRecordset::MemoryRecordset(QStringList fieldNames) : m_fieldNames(std::move(fieldNames))
{}

void MemoryRecordset::addRow(std::vector<Variant> values)
{
    // Keeps every stored row as wide as the field list, which lets fieldValue index a row without
    // checking its width.
    if (qsizetype(values.size()) != m_fieldNames.size())
        throw Error(automation::ErrorCode::InvalidProcedureCall, kSource,
                    QStringLiteral("A row of %1 values for %2 fields")
                        .arg(values.size())
                        .arg(m_fieldNames.size()));
    m_rows.push_back(std::move(values));
}

void MemoryRecordset::MoveNext()
{
    // Stepping off the last row is allowed and makes EOF true; only the next call raises. With 2
    // rows the position goes 0, 1, 2, and the third call fails.
    if (isEOF())
        raiseNoCurrentRow();
    ++m_position;
}

Variant MemoryRecordset::fieldValue(qsizetype index) const
{
    // Guards the row index, also for a recordset without rows, which is at EOF from the start. The
    // field index is the caller's duty: 0 to fieldCount() - 1.
    if (isEOF())
        raiseNoCurrentRow();
    return m_rows[m_position][std::size_t(index)];
}

}  // namespace nivlo::framework
