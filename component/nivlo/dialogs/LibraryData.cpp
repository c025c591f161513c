#include "nivlo/dialogs/LibraryData.h"

#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/Recordset.h"

namespace nivlo::dialogs::LibraryData {

using automation::Variant;
using framework::RecordFields;
using framework::RecordList;
using framework::RecordListPtr;

namespace {

RecordListPtr listFromRecordset(framework::Recordset &recordset)
{
    auto list = std::make_shared<RecordList>();
    while (!recordset.isEOF()) {
        auto row = std::make_shared<RecordFields>();
        for (qsizetype field = 0; field < recordset.fieldCount(); ++field)
            row->SetValue(recordset.fieldName(field), recordset.fieldValue(field));
        list->append(std::move(row));
        recordset.MoveNext();
    }
    return list;
}

RecordListPtr listFromLateBoundRecordset(automation::Object &recordset)
{
    auto list = std::make_shared<RecordList>();
    while (!recordset.get(QStringLiteral("EOF")).toBool()) {
        auto row = std::make_shared<RecordFields>();
        const automation::ObjectPtr fields = recordset.get(QStringLiteral("Fields")).toObject();
        const qint32 count = fields->get(QStringLiteral("Count")).toInt32();
        for (qint32 index = 0; index < count; ++index) {
            const automation::ObjectPtr field =
                fields->call(QStringLiteral("Item"), {index}).toObject();
            row->SetValue(field->get(QStringLiteral("Name")).toString(),
                          field->get(QStringLiteral("Value")));
        }
        list->Add(Variant(std::move(row)));
        recordset.call(QStringLiteral("MoveNext"));
    }
    return list;
}

}  // namespace

RecordListPtr readGroups()
{
    const automation::ObjectPtr groupInfo =
        automation::createObject(framework::HostNames::kExpGroupInfo);
    return groupInfo->call(QStringLiteral("GetList"), {login::MMTS::GetPropsString()})
        .toObjectOf<RecordList>();
}

RecordListPtr readExplanations(automation::ObjectPtr &expInfo)
{
    expInfo = automation::createObject(framework::HostNames::kExpInfo);
    Variant recordset = expInfo->call(
        QStringLiteral("GetList"),
        {login::MMTS::GetPropsString(), Variant::missing(), QStringLiteral("FGroupID,FNumber")});
    return ListFromRecordset(recordset);
}

RecordListPtr ListFromRecordset(Variant &recordset)
{
    const automation::ObjectPtr object = recordset.toObject();
    if (auto *direct = dynamic_cast<framework::Recordset *>(object.get()))
        return listFromRecordset(*direct);
    return listFromLateBoundRecordset(*object);
}

}  // namespace nivlo::dialogs::LibraryData
