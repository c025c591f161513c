// SPDX-License-Identifier: Apache-2.0
// The edit tab of the group dialog: the current group's name, the record
// toolbar's actions, and saving and deleting a group.
#include "nivlo/dialogs/frmVchGroup.h"

#include "nivlo/common/Publics.h"
#include "nivlo/common/WaitCursor.h"
#include "nivlo/dialogs/DialogDesign.h"
#include "nivlo/dialogs/ListRows.h"
#include "nivlo/dialogs/NodeKeys.h"
#include "nivlo/dialogs/ObjectVariable.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/os/VirtualKeys.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeView.h"
#include "nivlo/recordbar/BarMode.h"
#include "nivlo/recordbar/RecordBarSetup.h"

namespace nivlo::dialogs {

using automation::Arg;
using automation::Variant;

namespace {

const QString kFName = QStringLiteral("FName");
const QString kFgroupID = QStringLiteral("FgroupID");
// The version a host's row was read at, where the host gives one.
const QString kFVersion = QStringLiteral("FVersion");

}  // namespace

qint32 frmVchGroup::groupCount() const
{
    return objectOf(m_state.GroupList, QStringLiteral("GroupList")).Count();
}

qint32 frmVchGroup::groupIdAt(qint32 position) const
{
    return idAtPosition(objectOf(m_state.GroupList, QStringLiteral("GroupList")), position,
                        kFgroupID);
}

framework::RecordFieldsPtr frmVchGroup::versionedRowOfCurrent() const
{
    framework::RecordFieldsPtr row;
    ui::skippingErrors([&] {
        row = versionedRowOfId(objectOf(m_state.GroupList, QStringLiteral("GroupList")), kFgroupID,
                               m_state.CurGroupID, kFVersion);
    });
    return row;
}

qint32 frmVchGroup::positionOfGroup(qint32 groupId) const
{
    return positionOfId(objectOf(m_state.GroupList, QStringLiteral("GroupList")), kFgroupID,
                        groupId);
}

// No handling of its own: errors go to the tab control's click handler.
void frmVchGroup::tabChanged(int previousTab)
{
    const VchGroupControls &c = m_controls;
    const int currentTab = c.STab->currentTab();
    recordbar::showToolBandForTab(*c.Bar, currentTab);
    if (currentTab != 1)
        return;
    recordbar::SetBarBrowse(*c.Bar, recordbar::kToolBandKey, m_state.GroupList);
    c.TxtED->setEnabled(false);
    if (previousTab != 0)
        return;
    m_state.CurGroupID = 0;
    if (const int node = c.Tv->selectedNode())
        m_state.CurGroupID = NodeKeys::idOfKey(c.Tv->nodeKey(node));
    if (m_state.CurGroupID != 0)
        ShowRecord();
}

void frmVchGroup::ShowRecord()
{
    ui::reportingErrors([this] {
        m_state.CurIndex = 0;
        m_state.CurIndex = positionOfGroup(m_state.CurGroupID);
        if (m_state.CurIndex != 0)
            m_controls.TxtED->setText(objectOf(m_state.GroupList, QStringLiteral("GroupList"))
                                          .Item(m_state.CurIndex)
                                          ->Value(kFName)
                                          .toString());
    });
}

// ShowRecord, with the box emptied when no group is current: after the first
// group of the list was deleted, or an add was cancelled with none current,
// the box shows no name that is not the current group's.
void frmVchGroup::showCurrentGroup()
{
    ShowRecord();
    if (m_state.CurIndex == 0)
        m_controls.TxtED->setText(QString());
}

// A save the library refuses never reaches the mode machine: the toolbar and
// the name box stay in the add or edit, with the typed name. Edit, save and
// delete act on CurGroupID, the group shown; only the navigation and a
// cancel take the row at the position.
void frmVchGroup::BarToolClick(toolbar::Tool &tool)
{
    ui::reportingErrors([this, &tool] {
        DialogDesign::pressRecordTool(
            *m_controls.Bar, tool, hasUnsavedChanges(), [this] { return settleUnsavedChanges(); },
            [this](toolbar::Tool &pressed) { carryOutBarTool(pressed); });
    });
}

void frmVchGroup::carryOutBarTool(toolbar::Tool &tool)
{
    ui::reportingErrors([this, &tool] {
        const VchGroupControls &c = m_controls;
        if (tool.key() == QLatin1String("msave") && !SaveRecord())
            return;
        const recordbar::BarAction action = recordbar::ChangeBarMode(
            *c.Bar, recordbar::kToolBandKey, tool.key(), groupCount(), m_state.CurIndex);
        switch (action) {
            case recordbar::BarShow:
                m_state.CurGroupID = m_state.CurIndex > 0 && m_state.CurIndex <= groupCount()
                                         ? groupIdAt(m_state.CurIndex)
                                         : 0;
                showCurrentGroup();
                c.TxtED->setEnabled(false);
                break;
            case recordbar::BarAdd:
                m_state.IsNew = true;
                c.TxtED->setText(QString());
                c.TxtED->setEnabled(true);
                m_state.CurGroupID = 0;
                m_nameAtEditStart = c.TxtED->text();
                c.TxtED->setFocus();
                break;
            case recordbar::BarEdit:
                m_state.IsNew = m_state.CurGroupID == 0;
                c.TxtED->setEnabled(true);
                m_nameAtEditStart = c.TxtED->text();
                c.TxtED->setFocus();
                break;
            case recordbar::BarSave:
                // Saved, and shown, before the machine was asked.
                c.TxtED->setEnabled(false);
                recordbar::SetBarBrowse(*c.Bar, recordbar::kToolBandKey, m_state.GroupList);
                break;
            case recordbar::BarDelete:
                DeleteRecord();
                recordbar::SetBarBrowse(*c.Bar, recordbar::kToolBandKey, m_state.GroupList);
                break;
            case recordbar::BarNone:
                break;
        }
    });
}

// False, with the error reported, when the library refused the name; a name
// of blanks only sends nothing and is no refusal, and the current group is
// shown again.
bool frmVchGroup::SaveRecord()
{
    return ui::reportingErrors([this] {
        const common::WaitCursor wait;
        const QString name = common::Publics::trimBlanks(m_controls.TxtED->text());
        if (name.isEmpty()) {
            showCurrentGroup();
            return;
        }
        auto record = std::make_shared<framework::RecordFields>();
        record->SetValue(kFName, name);
        Variant recordArg(record);
        const automation::ObjectPtr update =
            automation::createObject(framework::HostNames::kExpGroupUpdate);
        if (m_state.IsNew) {
            m_state.CurGroupID = update
                                     ->call(QStringLiteral("Create"),
                                            {login::MMTS::GetPropsString(), Arg::ref(recordArg)})
                                     .toInt32();
        } else if (m_state.CurGroupID != 0) {
            record->SetValue(kFgroupID, m_state.CurGroupID);
            // The version the user saw goes back, where the host gave one.
            if (const framework::RecordFieldsPtr row = versionedRowOfCurrent())
                record->SetValue(kFVersion, row->Value(kFVersion));
            Variant groupId(m_state.CurGroupID);
            update->call(QStringLiteral("Update"),
                         {login::MMTS::GetPropsString(), Arg::ref(groupId), Arg::ref(recordArg)});
            m_state.CurGroupID = groupId.toInt32();
        }
        // A list that could not be read again (the error is reported) does
        // not hold the saved group yet: the box shows its name as saved.
        if (LoadGroupList())
            showCurrentGroup();
        else
            m_controls.TxtED->setText(name);
    });
}

void frmVchGroup::DeleteRecord()
{
    ui::reportingErrors([this] {
        if (m_state.CurGroupID == 0)
            return;
        m_state.CurIndex = positionOfGroup(m_state.CurGroupID);
        if (m_state.CurIndex == 0)
            return;
        const QString name = objectOf(m_state.GroupList, QStringLiteral("GroupList"))
                                 .Item(m_state.CurIndex)
                                 ->Value(kFName)
                                 .toString();
        if (!DialogDesign::confirmDelete(this, name))
            return;
        Variant groupId(m_state.CurGroupID);
        const automation::ObjectPtr update =
            automation::createObject(framework::HostNames::kExpGroupUpdate);
        automation::Args args = {login::MMTS::GetPropsString(), Arg::ref(groupId)};
        // The row as the user saw it follows, where the host gave it a version.
        if (const framework::RecordFieldsPtr row = versionedRowOfCurrent())
            args.push_back(Variant(row));
        update->call(QStringLiteral("Delete"), std::move(args));
        m_state.CurGroupID = groupId.toInt32();
        LoadGroupList();
        m_state.CurIndex -= 1;
        if (groupCount() == 0) {
            m_state.CurGroupID = 0;
            m_controls.TxtED->setText(QString());
            m_controls.TxtED->setEnabled(false);
            return;
        }
        m_state.CurGroupID = m_state.CurIndex != 0 ? groupIdAt(m_state.CurIndex) : 0;
        showCurrentGroup();
    });
}

bool frmVchGroup::hasUnsavedChanges() const
{
    return recordbar::isAddingOrEditing(*m_controls.Bar, recordbar::kToolBandKey) &&
           m_controls.TxtED->text() != m_nameAtEditStart;
}

bool frmVchGroup::settleUnsavedChanges()
{
    return !hasUnsavedChanges() ||
           DialogDesign::settleUnsavedChanges(this, *m_controls.Bar,
                                              [this](toolbar::Tool &tool) { carryOutBarTool(tool); });
}

// OK and Cancel alike.
void frmVchGroup::leaveDialog()
{
    bool mayLeave = true;
    ui::reportingErrors([this, &mayLeave] { mayLeave = settleUnsavedChanges(); });
    if (mayLeave)
        hideForm();
}

bool frmVchGroup::queryUnload()
{
    return settleUnsavedChanges();
}

// While adding or editing, Enter in the name box saves as the save tool
// does; otherwise it presses OK as ever.
void frmVchGroup::takeEnterWhileEditing(qint16 &keyCode, qint16 shift)
{
    const VchGroupControls &c = m_controls;
    if (keyCode != os::VirtualKey::Return || shift != 0 || !c.TxtED->hasFocus() ||
        !recordbar::isAddingOrEditing(*c.Bar, recordbar::kToolBandKey))
        return;
    keyCode = 0;
    BarToolClick(c.Bar->band(recordbar::kToolBandKey).tool(QStringLiteral("msave")));
}

// The list read again; on the edit tab, while browsing, the group shown is
// found again by its id, and a group no longer in the list is no longer current.
void frmVchGroup::refreshList()
{
    LoadGroupList();
    ui::reportingErrors([this] {
        if (m_controls.STab->currentTab() != 1 ||
            recordbar::isAddingOrEditing(*m_controls.Bar, recordbar::kToolBandKey))
            return;
        showCurrentGroup();
        if (m_state.CurIndex == 0)
            m_state.CurGroupID = 0;
    });
}

}  // namespace nivlo::dialogs
