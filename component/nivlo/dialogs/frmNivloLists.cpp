// SPDX-License-Identifier: Apache-2.0
// The library window's lists: the groups, the explanations and the tree
// built from both.
#include "nivlo/dialogs/frmNivlo.h"

#include "nivlo/common/TreeSelection.h"
#include "nivlo/dialogs/ExpListing.h"
#include "nivlo/dialogs/LibraryData.h"
#include "nivlo/dialogs/NodeKeys.h"
#include "nivlo/dialogs/ObjectVariable.h"
#include "nivlo/ui/ComboBox.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/TreeView.h"

namespace nivlo::dialogs {

using automation::Variant;
using framework::RecordList;
using framework::RecordListPtr;

namespace {

const QString kFGroupID = QStringLiteral("FGroupID");
const QString kFName = QStringLiteral("FName");
const QString kFVoucherExpID = QStringLiteral("FVoucherExpID");
const QString kGroupImage = QStringLiteral("DW");
const QString kExplanationImage = QStringLiteral("Item");

}  // namespace

int frmNivlo::expectedNodes() const
{
    return (m_state.GroupList ? m_state.GroupList->Count() : 0) +
           (m_state.ExpList ? m_state.ExpList->Count() : 0);
}

void frmNivlo::LoadGroups()
{
    ui::reportingErrors([this] {
        m_state.GroupList = LibraryData::readGroups();
        ui::ComboBox &combo = *m_controls.CombCd;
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
    // The combo as it ends up, also when filling it failed half way.
    m_groupFinder.setNames(m_controls.CombCd->itemTexts());
}

// The groups are read again first: an explanation may have come with a
// group that another user added.
bool frmNivlo::LoadExpList()
{
    LoadGroups();
    const bool loaded = ui::reportingErrors(
        [this] { m_state.ExpList = LibraryData::readExplanations(m_state.ExpInfo); });
    if (!loaded)
        return false;
    FillTree();
    searchLibraryLoaded();
    return true;
}

RecordListPtr frmNivlo::ListFromRecordset(Variant &recordset)
{
    return LibraryData::ListFromRecordset(recordset);
}

void frmNivlo::FillTree()
{
    ui::TreeView &tree = *m_controls.Tv;
    const bool filled = ui::reportingErrors([this, &tree] {
        tree.hide();
        {
            const ui::TreeRebuild rebuild(tree, expectedNodes());
            const RecordList &groups = objectOf(m_state.GroupList, QStringLiteral("GroupList"));
            for (qint32 position = 1; position <= groups.Count(); ++position) {
                const framework::RecordFieldsPtr row = groups.Item(position);
                tree.addNode({}, NodeKeys::groupKey(row->Value(kFGroupID)),
                             row->Value(kFName).toString(), kGroupImage, kGroupImage);
            }
            const RecordList &explanations = objectOf(m_state.ExpList, QStringLiteral("ExpList"));
            const RecordList::Field groupIds = explanations.field(kFGroupID);
            const RecordList::Field ids = explanations.field(kFVoucherExpID);
            const ExpListing::Captions captions(explanations);
            // Rows come by group: the parent's key is looked up once a run.
            Variant runGroup;
            QString runKey;
            for (qint32 position = 1; position <= explanations.Count(); ++position) {
                const Variant groupId = groupIds.value(position);
                if (position == 1 || !groupId.equals(runGroup)) {
                    runGroup = groupId;
                    // An explanation of a group not in the list stands at the top level.
                    runKey = NodeKeys::groupKey(groupId);
                    if (tree.findNode(runKey) == 0)
                        runKey.clear();
                }
                tree.addNode(runKey, NodeKeys::explanationKey(ids.value(position)),
                             captions.of(position), kExplanationImage, kExplanationImage);
            }
        }
        tree.show();
        common::NudgeTreeSelection(tree);
    });
    // Only a tree that can be seen takes the keys.
    if (filled && tree.isVisible())
        tree.setFocus();
}

}  // namespace nivlo::dialogs
