// The library window's lists: the groups, the explanations and the tree
// built from both.
#include "dialogs/frmNivlo.h"

#include "component/TreeSelection.h"
#include "dialogs/NodeKeys.h"
#include "dialogs/ObjectVariable.h"
#include "login/MMTS.h"
#include "platform/automation/Registry.h"
#include "platform/framework/HostNames.h"
#include "platform/framework/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HandlerErrors.h"
#include "platform/ui/TreeView.h"

namespace nivlo {

using automation::Variant;
using framework::RecordFields;
using framework::RecordList;
using framework::RecordListPtr;

namespace {

// Fetches the explanation groups and the explanations from two automation objects, keeps them as
// record lists in m_state, and shows them in a combo box and a two-level tree. LoadGroups fills
// GroupList and the combo. LoadExpList fills ExpList through ListFromRecordset and then has
// FillTree rebuild the tree from both lists, so the groups have to be loaded before the
// explanations. The work runs inside ui::reportingErrors, and LoadExpList and FillTree take their
// last step only when it returns true.
const QString kFGroupID = QStringLiteral("FGroupID");
const QString kFName = QStringLiteral("FName");
const QString kFVoucherExpID = QStringLiteral("FVoucherExpID");
const QString kFNumber = QStringLiteral("FNumber");
const QString kFExplanation = QStringLiteral("FExplanation");
const QString kGroupImage = QStringLiteral("DW");
const QString kExplanationImage = QStringLiteral("Item");

// A value joined into a text: null and empty give nothing.
QString joinedText(const Variant &value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// Copies from the recordset's current row up to EOF without rewinding, so the recordset is used up
// afterwards. No rows give an empty list, not a null one.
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

// The same copy made through named members, for a recordset object that is not a
// framework::Recordset.
RecordListPtr listFromLateBoundRecordset(automation::Object &recordset)
{
    auto list = std::make_shared<RecordList>();
    while (!recordset.get(QStringLiteral("EOF")).toBool()) {
        auto row = std::make_shared<RecordFields>();
        const automation::ObjectPtr fields = recordset.get(QStringLiteral("Fields")).toObject();
        const qint32 count = fields->get(QStringLiteral("Count")).toInt32();
        // Fields are indexed from 0 here, whereas the record lists below are read from 1 to
        // Count().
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

// A list that is not loaded yet counts as 0: 4 groups alone give 4, and with 30 explanations 34.
int frmNivlo::expectedNodes() const
{
    return (m_state.GroupList ? m_state.GroupList->Count() : 0) +
           (m_state.ExpList ? m_state.ExpList->Count() : 0);
}

void frmNivlo::LoadGroups()
{
    ui::reportingErrors([this] {
        const automation::ObjectPtr groupInfo = automation::CreateObject(HostNames::ExpGroupInfo);
        m_state.GroupList = groupInfo->call(QStringLiteral("GetList"), {MMTS::GetPropsString()})
                                .toObjectOf<RecordList>();
        ui::ComboBox &combo = *m_controls.CombCd;
        // Read before clear(), because the choice is restored by name, and only if a loaded group
        // still bears it.
        const QString selectedName = combo.text();
        combo.clear();
        const RecordList &groups = *m_state.GroupList;
        for (qint32 position = 1; position <= groups.Count(); ++position) {
            const framework::RecordFieldsPtr row = groups.Item(position);
            const QString name = row->Value(kFName).toString();
            const int item = combo.addItem(name);
            combo.setItemData(item, row->Value(kFGroupID).toInt32());
            if (!selectedName.isEmpty() && name == selectedName)
                combo.setText(selectedName);
        }
    });
}

// The result tells whether the list was loaded; an error inside FillTree is reported there and
// does not change it.
bool frmNivlo::LoadExpList()
{
    const bool loaded = ui::reportingErrors([this] {
        m_state.ExpInfo = automation::CreateObject(HostNames::ExpInfo);
        Variant recordset = m_state.ExpInfo->call(
            QStringLiteral("GetList"),
            {MMTS::GetPropsString(), Variant::missing(), QStringLiteral("FGroupID,FNumber")});
        // Assigned last, so a failing call or copy leaves the earlier ExpList in place.
        m_state.ExpList = ListFromRecordset(recordset);
    });
    if (!loaded)
        return false;
    FillTree();
    return true;
}

RecordListPtr frmNivlo::ListFromRecordset(Variant &recordset)
{
    const automation::ObjectPtr object = recordset.toObject();
    if (auto *direct = dynamic_cast<framework::Recordset *>(object.get()))
        return listFromRecordset(*direct);
    return listFromLateBoundRecordset(*object);
}

void frmNivlo::FillTree()
{
    ui::TreeView &tree = *m_controls.Tv;
    const bool filled = ui::reportingErrors([this, &tree] {
        tree.hide();
        {
            // Lives only for the inner block, so the rebuild has ended before the tree is shown
            // again.
            const ui::TreeRebuild rebuild(tree, expectedNodes());
            const RecordList &groups = objectOf(m_state.GroupList, QStringLiteral("GroupList"));
            // Groups go in first, as each explanation names its group's key as its parent.
            for (qint32 position = 1; position <= groups.Count(); ++position) {
                const framework::RecordFieldsPtr row = groups.Item(position);
                tree.addNode({}, NodeKeys::groupKey(row->Value(kFGroupID)),
                             row->Value(kFName).toString(), kGroupImage, kGroupImage);
            }
            const RecordList &explanations = objectOf(m_state.ExpList, QStringLiteral("ExpList"));
            for (qint32 position = 1; position <= explanations.Count(); ++position) {
                const framework::RecordFieldsPtr row = explanations.Item(position);
                // The parent key is built from FGroupID just as the group's own key was. Number 01
                // with the text Rent shows as "01 - Rent"; a null number leaves " - Rent".
                tree.addNode(NodeKeys::groupKey(row->Value(kFGroupID)),
                             NodeKeys::explanationKey(row->Value(kFVoucherExpID)),
                             joinedText(row->Value(kFNumber)) + QStringLiteral(" - ") +
                                 joinedText(row->Value(kFExplanation)),
                             kExplanationImage, kExplanationImage);
            }
        }
        tree.show();
        gvch::NudgeTreeSelection(tree);
    });
    if (filled)
        tree.setFocus();
}

}  // namespace nivlo
