// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/LibraryData.h"

#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/PackedRows.h"
#include "nivlo/framework/Recordset.h"

namespace nivlo::dialogs::LibraryData {

using automation::Variant;
using framework::RecordFields;
using framework::RecordList;
using framework::RecordListPtr;

namespace {

// The rows kept packed by column: a row becomes a RecordFields only when
// someone asks for it.
RecordListPtr listFromRecordset(framework::Recordset &recordset)
{
    // The field index ties everything together: names, values and each packed row share one column
    // order.
    QStringList names;
    for (qsizetype field = 0; field < recordset.fieldCount(); ++field)
        names.append(recordset.fieldName(field));
    auto packed = std::make_shared<framework::PackedRows>(names);
    // A count of zero or less gives no size to reserve, and -1 cast to size_t would ask for a huge
    // amount. The loop below relies on isEOF, not on this count.
    if (recordset.recordCount() > 0)
        packed->reserve(std::size_t(recordset.recordCount()));
    std::vector<Variant> values(std::size_t(names.size()));
    // Reading starts at the recordset's current row, without rewinding, and leaves it at the end.
    while (!recordset.isEOF()) {
        // Each pass overwrites all the slots of the shared buffer, so no value of the previous row
        // lingers.
        for (qsizetype field = 0; field < names.size(); ++field)
            values[std::size_t(field)] = recordset.fieldValue(field);
        packed->append(values);
        recordset.MoveNext();
    }
    return std::make_shared<RecordList>(std::move(packed));
}

RecordListPtr listFromLateBoundRecordset(automation::Object &recordset)
{
    auto list = std::make_shared<RecordList>();
    while (!recordset.get(QStringLiteral("EOF")).toBool()) {
        // Each turn needs a row object of its own, since the list receives the row itself.
        auto row = std::make_shared<RecordFields>();
        const automation::ObjectPtr fields = recordset.get(QStringLiteral("Fields")).toObject();
        const qint32 count = fields->get(QStringLiteral("Count")).toInt32();
        // Fields are numbered from 0 here, unlike the rows of a RecordList, which start at 1.
        for (qint32 index = 0; index < count; ++index) {
            const automation::ObjectPtr field =
                fields->call(QStringLiteral("Item"), {index}).toObject();
            row->SetValue(field->get(QStringLiteral("Name")).toString(),
                          field->get(QStringLiteral("Value")));
        }
        list->Add(Variant(std::move(row)));
        // Without this step EOF would not change and the loop would not end.
        recordset.call(QStringLiteral("MoveNext"));
    }
    return list;
}

}  // namespace

RecordListPtr readGroups()
{
    const automation::ObjectPtr groupInfo =
        automation::createObject(framework::HostNames::kExpGroupInfo);
    // The group service must answer with a RecordList, so no conversion from a recordset is
    // needed.
    return groupInfo->call(QStringLiteral("GetList"), {login::MMTS::GetPropsString()})
        .toObjectOf<RecordList>();
}

RecordListPtr readExplanations(automation::ObjectPtr &expInfo)
{
    // Stored before GetList is called, so the caller holds the component even if that call raises.
    expInfo = automation::createObject(framework::HostNames::kExpInfo);
    // The second argument is passed as missing so that the sort order lands in third place;
    // buildListing needs rows of one group side by side.
    Variant recordset = expInfo->call(
        QStringLiteral("GetList"),
        {login::MMTS::GetPropsString(), Variant::missing(), QStringLiteral("FGroupID,FNumber")});
    return ListFromRecordset(recordset);
}

RecordListPtr ListFromRecordset(Variant &recordset)
{
    const automation::ObjectPtr object = recordset.toObject();
    // The raw pointer is valid because object keeps the recordset alive during the call.
    if (auto *direct = dynamic_cast<framework::Recordset *>(object.get()))
        return listFromRecordset(*direct);
    return listFromLateBoundRecordset(*object);
}

}  // namespace nivlo::dialogs::LibraryData
