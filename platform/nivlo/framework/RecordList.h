#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/framework/RecordFields.h"

#include <vector>

namespace nivlo::framework {

// An ordered list of RecordFields rows, numbered from 1.
class NIVLO_PLATFORM_EXPORT RecordList : public automation::Dispatchable<RecordList>
{
public:
    qint32 Count() const { return qint32(m_rows.size()); }
    // Appends the row, which must be a RecordFields object.
    void Add(const Variant &row);
    void append(RecordFieldsPtr row) { m_rows.push_back(std::move(row)); }
    // The row at position 1 to Count; SubscriptOutOfRange (9) otherwise.
    RecordFieldsPtr Item(qint32 position) const;
    void reserve(std::size_t rows) { m_rows.reserve(rows); }

    static const automation::MemberTable<RecordList> &members();

private:
    std::vector<RecordFieldsPtr> m_rows;
};

using RecordListPtr = std::shared_ptr<RecordList>;

}  // namespace nivlo::framework
