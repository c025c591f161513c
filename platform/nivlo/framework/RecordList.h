// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/framework/RecordFields.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace nivlo::framework {

class PackedRows;

// An ordered list of RecordFields rows, numbered from 1.
//
// A list of a large recordset keeps its rows packed by column (PackedRows)
// and makes a row into a RecordFields the first time Item asks for it, the
// same object from then on; Field reads one field of many rows without
// making them.
class NIVLO_PLATFORM_EXPORT RecordList : public automation::Dispatchable<RecordList>
{
public:
    RecordList();
    // The rows of packed, then those appended after them.
    explicit RecordList(std::shared_ptr<const PackedRows> packed);
    ~RecordList() override;

    qint32 Count() const { return qint32(packedCount() + m_rows.size()); }
    // Appends the row, which must be a RecordFields object.
    void Add(const Variant &row);
    void append(RecordFieldsPtr row) { m_rows.push_back(std::move(row)); }
    // The row at position 1 to Count; SubscriptOutOfRange (9) otherwise.
    RecordFieldsPtr Item(qint32 position) const;
    void reserve(std::size_t rows) { m_rows.reserve(rows); }

    // One field of every row, its name looked up once: the value that
    // Item(position)->Value(name) gives, without making the row.
    class Field
    {
    public:
        Variant value(qint32 position) const;
        // The value as text (an empty or null value as an empty text),
        // viewed where the list keeps it, else made in scratch.
        QStringView text(qint32 position, QString &scratch) const;

    private:
        friend class RecordList;
        Field(const RecordList &list, QString name);
        // The made row at position, null while it is only packed.
        const RecordFields *madeRow(qint32 position) const;

        const RecordList &m_list;
        QString m_name;
        qsizetype m_packedField;
    };
    Field field(const QString &name) const { return Field(*this, name); }

    static const automation::MemberTable<RecordList> &members();

private:
    std::size_t packedCount() const;

    std::shared_ptr<const PackedRows> m_packed;
    // The packed rows made so far, by their index.
    mutable std::unordered_map<std::size_t, RecordFieldsPtr> m_made;
    std::vector<RecordFieldsPtr> m_rows;
};

using RecordListPtr = std::shared_ptr<RecordList>;

}  // namespace nivlo::framework
