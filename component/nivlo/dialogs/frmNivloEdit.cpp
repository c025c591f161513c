// SPDX-License-Identifier: Apache-2.0
// The edit tab of the library window: the current explanation, the field
// modes, the tab switch, the record toolbar's actions, and saving and
// deleting an explanation under a shared task.
#include "nivlo/dialogs/frmNivlo.h"

#include "nivlo/common/Publics.h"
#include "nivlo/common/WaitCursor.h"
#include "nivlo/dialogs/DialogDesign.h"
#include "nivlo/dialogs/ExpListing.h"
#include "nivlo/dialogs/ListRows.h"
#include "nivlo/dialogs/NodeKeys.h"
#include "nivlo/dialogs/ObjectVariable.h"
#include "nivlo/host/MNetControl.h"
#include "nivlo/host/SysObjects.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/ErrorReporter.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/CheckBox.h"
#include "nivlo/ui/ComboBox.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeView.h"
#include "nivlo/recordbar/BarMode.h"
#include "nivlo/recordbar/RecordBarDesign.h"

namespace nivlo::dialogs {

using automation::Arg;
using automation::Variant;
using login::MMTS::TranslateText;

namespace {

const QString kFVoucherExpID = QStringLiteral("FVoucherExpID");
const QString kFNumber = QStringLiteral("FNumber");
const QString kFExplanation = QStringLiteral("FExplanation");
const QString kFGroupID = QStringLiteral("FGroupID");
const QString kFIsCollect = QStringLiteral("FIsCollect");
// The version a host's row was read at, where the host gives one.
const QString kFVersion = QStringLiteral("FVersion");

// Task codes of the ledger's function catalogue.
const QString kAddExplanation = QStringLiteral("Gl0704");
const QString kChangeExplanation = QStringLiteral("Gl0705");

// The ledger data object refreshed after a save: a new instance, by this name.
const QString kRefreshedGLData = QStringLiteral("ROROREDID.GLData");

// Background of locked fields (&H00F0FFFF) and of open ones.
const QColor kLockedBackground(255, 255, 240);
const QColor kOpenBackground(255, 255, 255);

constexpr qint32 kBrowseMode = 0;
constexpr qint32 kNewMode = 1;
constexpr qint32 kEditMode = 2;

}  // namespace

qint32 frmNivlo::explanationCount() const
{
    return objectOf(m_state.ExpList, QStringLiteral("ExpList")).Count();
}

qint32 frmNivlo::explanationIdAt(qint32 position) const
{
    return idAtPosition(objectOf(m_state.ExpList, QStringLiteral("ExpList")), position,
                        kFVoucherExpID);
}

framework::RecordFieldsPtr frmNivlo::versionedRowOfCurrent() const
{
    framework::RecordFieldsPtr row;
    ui::skippingErrors([&] {
        row = versionedRowOfId(objectOf(m_state.ExpList, QStringLiteral("ExpList")),
                               kFVoucherExpID, m_state.CurExpID, kFVersion);
    });
    return row;
}

qint32 frmNivlo::positionOfExplanation(qint32 explanationId) const
{
    return positionOfId(objectOf(m_state.ExpList, QStringLiteral("ExpList")), kFVoucherExpID,
                        explanationId);
}

void frmNivlo::SetEditMode(const NivloControls::TextBoxes *TxtED,
                           qint32 EditFg,
                           ui::ComboBox *CombCd)
{
    const bool locked = EditFg == kBrowseMode;
    const QColor &background = locked ? kLockedBackground : kOpenBackground;
    if (locked) {
        m_controls.btn_Srh->setEnabled(false);
        m_controls.chkQuitAdd->setEnabled(false);
    } else {
        m_controls.btn_Srh->setEnabled(true);
    }
    if (!CombCd)
        return;
    CombCd->setLocked(locked);
    CombCd->setBackColor(background);
    if (!TxtED)
        return;
    for (ui::TextBox *box : *TxtED) {
        if (EditFg == kNewMode)
            box->setText(QString());
        box->setLocked(locked);
        box->setBackColor(background);
    }
}

// No handling of its own: errors go to the tab control's click handler.
void frmNivlo::tabChanged(int previousTab)
{
    const NivloControls &c = m_controls;
    showRecordBarForTab();
    if (c.STab->currentTab() != 1)
        return;
    SetEditMode(&c.TxtEd, kBrowseMode, c.CombCd);
    if (previousTab == 0) {
        m_state.CurExpID = 0;
        if (const int node = c.Tv->selectedNode()) {
            const QString key = c.Tv->nodeKey(node);
            if (!NodeKeys::isGroupKey(key))
                m_state.CurExpID = NodeKeys::idOfKey(key);
        }
        if (m_state.CurExpID != 0) {
            ShowRecord();
        } else {
            // Nothing is current: the fields show nothing either.
            m_state.CurIndex = 0;
            showNoRecord({});
        }
    }
    setBarBrowse();
}

void frmNivlo::setBarBrowse()
{
    recordbar::SetBarBrowse(*m_controls.Bar, recordbar::kToolBandKey, m_state.ExpList);
    if (m_state.CurExpID == 0)
        recordbar::disableRowTools(*m_controls.Bar, recordbar::kToolBandKey);
}

// Each step on its own: a failing step is skipped and the next one runs.
// The tree's selection follows the explanation shown; an explanation that is
// no longer in the list is no longer current, and the fields say so.
void frmNivlo::ShowRecord()
{
    ui::skippingErrors([this] {
        m_state.CurIndex = 0;
        m_state.CurIndex = positionOfExplanation(m_state.CurExpID);
    });
    if (m_state.CurIndex == 0) {
        if (m_state.CurExpID != 0) {
            m_state.CurExpID = 0;
            showNoRecord(TranslateText(QStringLiteral("该摘要已不存在")));
        }
        return;
    }
    showRecordAt(m_state.CurIndex);
    ui::skippingErrors([this] { selectInTree(m_state.CurExpID); });
}

// The explanation at CurIndex, as the record toolbar's navigation left it,
// is the current one; a position without a row shows none.
void frmNivlo::showRecordAtPosition()
{
    const bool onRow = m_state.CurIndex > 0 && m_state.CurIndex <= explanationCount();
    m_state.CurExpID = onRow ? explanationIdAt(m_state.CurIndex) : 0;
    if (onRow) {
        ShowRecord();
    } else {
        m_state.CurIndex = 0;
        showNoRecord({});
    }
}

// Empty fields, with the reason as a grey note in the text box.
void frmNivlo::showNoRecord(const QString &notice)
{
    const NivloControls &c = m_controls;
    for (ui::TextBox *box : c.TxtEd)
        box->setText(QString());
    c.TxtEd[1]->setPlaceholderText(notice);
    c.chkQuitAdd->setChecked(false);
}

bool frmNivlo::selectInTree(qint32 explanationId)
{
    ui::TreeView &tree = *m_controls.Tv;
    const int node =
        explanationId != 0 ? tree.findNode(NodeKeys::explanationKey(explanationId)) : 0;
    if (node == 0)
        return false;
    if (const int group = tree.nodeParent(node))
        tree.setNodeExpanded(group, true);
    tree.setSelectedNode(node);
    return true;
}

// After the list was read again, the current explanation is found again by
// its id: shown afresh while browsing, only its position taken while the
// fields hold an add or an edit.
void frmNivlo::findCurrentAgain()
{
    if (m_controls.STab->currentTab() != 1 || m_state.CurExpID == 0)
        return;
    if (isEditing()) {
        m_state.CurIndex = positionOfExplanation(m_state.CurExpID);
        return;
    }
    ShowRecord();
    // Gone: no position is current, each navigation tool leads back into
    // the list, and nothing is there to edit or delete.
    if (m_state.CurExpID == 0)
        setBarBrowse();
}

bool frmNivlo::isEditing() const
{
    return recordbar::isAddingOrEditing(*m_controls.Bar, recordbar::kToolBandKey);
}

void frmNivlo::showRecordAt(qint32 position)
{
    const NivloControls &c = m_controls;
    framework::RecordFieldsPtr row;
    ui::skippingErrors(
        [&] { row = objectOf(m_state.ExpList, QStringLiteral("ExpList")).Item(position); });
    if (!row)
        return;
    c.TxtEd[1]->setPlaceholderText(QString());
    ui::skippingErrors([&] {
        c.TxtEd[0]->setText(row->Value(kFNumber).toString());
        c.TxtEd[1]->setText(row->Value(kFExplanation).toString());
    });
    // A flag that is neither true nor false ticks the box.
    bool collect = true;
    ui::skippingErrors([&] { collect = row->Value(kFIsCollect).toBool(); });
    c.chkQuitAdd->setChecked(collect);
    ui::skippingErrors([&] {
        const Variant groupId = row->Value(kFGroupID);
        for (int item = 0; item < c.CombCd->count(); ++item) {
            if (groupId.equals(c.CombCd->itemData(item))) {
                c.CombCd->setListIndex(item);
                break;
            }
        }
    });
}

bool frmNivlo::CheckInput()
{
    const NivloControls &c = m_controls;
    const auto refuse = [](QWidget *field, const QString &message) {
        framework::ErrorReporter::instance().ShowMessage(TranslateText(message));
        field->setFocus();
        return false;
    };
    c.TxtEd[0]->setText(common::Publics::trimBlanks(c.TxtEd[0]->text()));
    if (c.TxtEd[0]->text().isEmpty())
        return refuse(c.TxtEd[0], QStringLiteral("必需输入代码!"));
    c.TxtEd[1]->setText(common::Publics::trimBlanks(c.TxtEd[1]->text()));
    if (c.TxtEd[1]->text().isEmpty())
        return refuse(c.TxtEd[1], QStringLiteral("必需输入名称!"));
    if (c.CombCd->listIndex() < 0)
        return refuse(c.CombCd, QStringLiteral("必需选择类别!"));
    return true;
}

// The mode machine decides what the tool does; the edit tab acts on it. A
// save that the check or the library refuses never reaches the machine: the
// toolbar and the fields stay in the add or edit, with the typed values.
// Edit, save and delete act on CurExpID, the explanation shown; only the
// navigation and a cancel take the row at the position.
void frmNivlo::BarToolClick(toolbar::Tool &tool)
{
    ui::reportingErrors([this, &tool] {
        DialogDesign::pressRecordTool(
            *m_controls.Bar, tool, hasUnsavedChanges(), [this] { return settleUnsavedChanges(); },
            [this](toolbar::Tool &pressed) { carryOutBarTool(pressed); });
    });
}

void frmNivlo::carryOutBarTool(toolbar::Tool &tool)
{
    ui::reportingErrors([this, &tool] {
        const NivloControls &c = m_controls;
        const QString key = tool.key();
        if (key.compare(QLatin1String("msave"), Qt::CaseInsensitive) == 0 &&
            (!CheckInput() || !SaveRecord()))
            return;
        const recordbar::BarAction action = recordbar::ChangeBarMode(
            *c.Bar, recordbar::kToolBandKey, key, explanationCount(), m_state.CurIndex);
        switch (action) {
            case recordbar::BarShow:
                showRecordAtPosition();
                SetEditMode(&c.TxtEd, kBrowseMode, c.CombCd);
                if (m_state.CurExpID == 0)
                    recordbar::disableRowTools(*c.Bar, recordbar::kToolBandKey);
                break;
            case recordbar::BarAdd:
                presetGroupOfSelection();
                m_state.IsNew = true;
                SetEditMode(&c.TxtEd, kNewMode, c.CombCd);
                c.TxtEd[1]->setPlaceholderText(QString());
                m_state.CurExpID = 0;
                c.chkQuitAdd->setEnabled(true);
                c.chkQuitAdd->setChecked(false);
                rememberFieldsAtEditStart();
                c.TxtEd[0]->setFocus();
                break;
            case recordbar::BarEdit:
                m_state.IsNew = m_state.CurExpID == 0;
                if (!m_state.IsNew)
                    c.chkQuitAdd->setEnabled(true);
                SetEditMode(&c.TxtEd, kEditMode, c.CombCd);
                rememberFieldsAtEditStart();
                c.TxtEd[0]->setFocus();
                break;
            case recordbar::BarSave:
                // Saved before the machine was asked.
                SetEditMode(&c.TxtEd, kBrowseMode, c.CombCd);
                setBarBrowse();
                break;
            case recordbar::BarDelete:
                DeleteRecord();
                setBarBrowse();
                break;
            case recordbar::BarNone:
                break;
        }
    });
}

// A new explanation goes into the group the user is in: the selected group,
// or the group of the selected explanation. Without either the combo keeps
// its selection.
void frmNivlo::presetGroupOfSelection()
{
    const ui::TreeView &tree = *m_controls.Tv;
    int node = tree.selectedNode();
    if (node != 0 && !NodeKeys::isGroupKey(tree.nodeKey(node)))
        node = tree.nodeParent(node);
    if (node == 0)
        return;
    const qint32 groupId = NodeKeys::idOfKey(tree.nodeKey(node));
    ui::ComboBox &combo = *m_controls.CombCd;
    for (int item = 0; item < combo.count(); ++item) {
        if (combo.itemData(item) == groupId) {
            combo.setListIndex(item);
            return;
        }
    }
}

bool frmNivlo::SaveRecord()
{
    const common::WaitCursor wait;
    const framework::RecordFieldsPtr seen = m_state.IsNew ? nullptr : versionedRowOfCurrent();
    if (!ui::reportingErrors([this] { writeRecord(); })) {
        // The explanation may have changed since it was read: the tree shows
        // it as it is now, and the fields keep what the user typed.
        if (seen)
            LoadExpList();
        return false;
    }
    ui::reportingErrors(
        [] { automation::createObject(kRefreshedGLData)->call(QStringLiteral("Refresh")); });
    // A list that could not be read again (the error is reported) does not
    // hold the saved explanation yet: the fields go on showing it as saved.
    if (LoadExpList())
        ShowRecord();
    return true;
}

// Claim, write, and the commit that ends the claim on every way out.
void frmNivlo::writeRecord()
{
    const NivloControls &c = m_controls;
    c.TxtEd[0]->setText(common::Publics::trimBlanks(c.TxtEd[0]->text()));
    const host::MNetControl::ClaimedTask claim(
        m_state.SaveTask, host::SysObjects::claimTaskInCurrentPeriod(
                              m_state.IsNew ? kAddExplanation : kChangeExplanation));
    auto record = std::make_shared<framework::RecordFields>();
    record->SetValue(kFNumber, c.TxtEd[0]->text());
    record->SetValue(kFExplanation, c.TxtEd[1]->text());
    record->SetValue(kFGroupID, c.CombCd->itemData(c.CombCd->listIndex()));
    record->SetValue(kFIsCollect, c.chkQuitAdd->value());
    Variant recordArg(record);
    const automation::ObjectPtr update = automation::createObject(framework::HostNames::kExpUpdate);
    if (m_state.IsNew) {
        m_state.CurExpID = update
                               ->call(QStringLiteral("Create"),
                                      {login::MMTS::GetPropsString(), Arg::ref(recordArg)})
                               .toInt32();
    } else if (m_state.CurExpID != 0) {
        record->SetValue(kFVoucherExpID, m_state.CurExpID);
        // The version the user saw goes back, where the host gave one.
        if (const framework::RecordFieldsPtr row = versionedRowOfCurrent())
            record->SetValue(kFVersion, row->Value(kFVersion));
        Variant id(m_state.CurExpID);
        update->call(QStringLiteral("Update"),
                     {login::MMTS::GetPropsString(), Arg::ref(id), Arg::ref(recordArg)});
        m_state.CurExpID = id.toInt32();
    }
}

void frmNivlo::DeleteRecord()
{
    if (m_state.CurExpID == 0)
        return;
    bool deleted = false;
    const framework::RecordFieldsPtr seen = versionedRowOfCurrent();
    if (!ui::reportingErrors([this, &deleted] { deleted = deleteConfirmed(); })) {
        // Refused, perhaps since the explanation changed: show it as it is now.
        if (seen) {
            LoadExpList();
            ShowRecord();
        }
        return;
    }
    if (!deleted)
        return;
    LoadExpList();
    if (m_state.CurIndex > 0)
        --m_state.CurIndex;
    ui::reportingErrors([this] {
        if (explanationCount() > 0) {
            if (m_state.CurIndex == 0)
                m_state.CurIndex = 1;
            m_state.CurExpID = explanationIdAt(m_state.CurIndex);
            ShowRecord();
        } else {
            const NivloControls &c = m_controls;
            SetEditMode(&c.TxtEd, kNewMode, c.CombCd);
            SetEditMode(&c.TxtEd, kBrowseMode, c.CombCd);
            m_state.CurExpID = 0;
        }
    });
}

// Claimed before asking, so that a conflict is told without a question; the
// claim ends with this call, whichever way it ends. True once deleted.
bool frmNivlo::deleteConfirmed()
{
    const host::MNetControl::ClaimedTask claim(
        m_state.DeleteTask, host::SysObjects::claimTaskInCurrentPeriod(kChangeExplanation));
    m_state.CurIndex = positionOfExplanation(m_state.CurExpID);
    if (m_state.CurIndex == 0)
        return false;
    // The question names the explanation, by its code and text as the tree shows them.
    const framework::RecordFieldsPtr row =
        objectOf(m_state.ExpList, QStringLiteral("ExpList")).Item(m_state.CurIndex);
    if (!DialogDesign::confirmDelete(this, ExpListing::explanationCaption(*row)))
        return false;
    Variant id(m_state.CurExpID);
    const automation::ObjectPtr update = automation::createObject(framework::HostNames::kExpUpdate);
    automation::Args args = {login::MMTS::GetPropsString(), Arg::ref(id)};
    // The row as the user saw it follows, where the host gave it a version.
    if (const framework::RecordFieldsPtr row = versionedRowOfCurrent())
        args.push_back(Variant(row));
    update->call(QStringLiteral("Delete"), std::move(args));
    m_state.CurExpID = id.toInt32();
    return true;
}

}  // namespace nivlo::dialogs
