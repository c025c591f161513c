// The edit tab of the library window: the current explanation, the field
// modes, the tab switch, the record toolbar's actions, and saving and
// deleting an explanation under a shared task.
#include "dialogs/frmNivlo.h"

#include "component/Publics.h"
#include "component/WaitCursor.h"
#include "dialogs/DialogDesign.h"
#include "dialogs/ListRows.h"
#include "dialogs/NodeKeys.h"
#include "dialogs/ObjectVariable.h"
#include "host/MNetControl.h"
#include "host/SysObjects.h"
#include "login/MMTS.h"
#include "platform/automation/Registry.h"
#include "platform/framework/ErrorReporter.h"
#include "platform/framework/HostNames.h"
#include "platform/toolbar/ToolBar.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/HandlerErrors.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "toolbar/BarMode.h"
#include "toolbar/RecordBarDesign.h"

namespace nivlo {

using automation::Arg;
using automation::Variant;
using MMTS::TranslateText;

namespace {

const QString kFVoucherExpID = QStringLiteral("FVoucherExpID");
const QString kFNumber = QStringLiteral("FNumber");
const QString kFExplanation = QStringLiteral("FExplanation");
const QString kFGroupID = QStringLiteral("FGroupID");
const QString kFIsCollect = QStringLiteral("FIsCollect");

// Task codes of the ledger's function catalogue.
const QString kAddExplanation = QStringLiteral("Gl0704");
// Claimed for deleting as well as for changing an explanation.
const QString kChangeExplanation = QStringLiteral("Gl0705");

// The ledger data object refreshed after a save: a new instance, by this name.
const QString kRefreshedGLData = QStringLiteral("ROROREDID.GLData");

// Background of locked fields (&H00F0FFFF) and of open ones.
const QColor kLockedBackground(255, 255, 240);
const QColor kOpenBackground(255, 255, 255);

// Browse mode locks the fields and the other two open them; new mode also empties the text boxes.
constexpr qint32 kBrowseMode = 0;
constexpr qint32 kNewMode = 1;
constexpr qint32 kEditMode = 2;

// Ends the claim of a handler that failed; an error of the commit is reported too.
void commitAfterError(qint32 &task)
{
    // This runs inside a catch block of the caller, so an error of the commit is caught here
    // instead of leaving that handler.
    ui::reportingErrors([&task] { MNetControl::CommitFunc(task); });
}

}  // namespace

qint32 frmNivlo::explanationCount() const
{
    return objectOf(m_state.ExpList, QStringLiteral("ExpList")).Count();
}

// Positions count from 1 to explanationCount(); CurIndex uses 0 for no record.
qint32 frmNivlo::explanationIdAt(qint32 position) const
{
    return idAtPosition(objectOf(m_state.ExpList, QStringLiteral("ExpList")), position,
                        kFVoucherExpID);
}

// A result of 0 means that the id is not in the loaded list; ShowRecord and DeleteRecord both test
// for it.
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
        // Browse mode switches off both the button and the check box, but leaving it switches on
        // only the button. The callers enable chkQuitAdd themselves where it may be changed, as
        // BarToolClick does for adding and editing.
        m_controls.btn_Srh->setEnabled(false);
        m_controls.chkQuitAdd->setEnabled(false);
    } else {
        m_controls.btn_Srh->setEnabled(true);
    }
    // Without a combo box the text boxes are left alone too, even if TxtED is given.
    if (!CombCd)
        return;
    CombCd->setLocked(locked);
    CombCd->setBackColor(background);
    if (!TxtED)
        return;
    for (ui::TextBox *box : *TxtED) {
        // Only the text boxes are emptied; the combo box keeps its selection in new mode.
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
    // Comes before the test for the edit tab, because the tool band has to be shown or hidden on a
    // change to any tab.
    ShowRecordBarForTab();
    if (c.STab->currentTab() != 1)
        return;
    // The edit tab opens in browse mode, with the toolbar and the fields set together so that they
    // agree.
    gvch::SetBarBrowse(*c.Bar, gvch::ToolBandKey, m_state.ExpList);
    SetEditMode(&c.TxtEd, kBrowseMode, c.CombCd);
    // Only a change from the browse tab takes over the tree's selection; from another tab the
    // current record stays as it was.
    if (previousTab != 0)
        return;
    // Reset first, so that no selection, or a selected group, leaves no current explanation. Only
    // the key of an explanation node yields an id.
    m_state.CurExpID = 0;
    if (const int node = c.Tv->selectedNode()) {
        const QString key = c.Tv->nodeKey(node);
        if (!NodeKeys::isGroupKey(key))
            m_state.CurExpID = NodeKeys::idOfKey(key);
    }
    if (m_state.CurExpID != 0)
        ShowRecord();
}

// Each step on its own: a failing step is skipped and the next one runs.
void frmNivlo::ShowRecord()
{
    ui::skippingErrors([this] {
        // Cleared before the lookup, so that a lookup that throws leaves 0 and not the position of
        // the record shown before.
        m_state.CurIndex = 0;
        m_state.CurIndex = positionOfExplanation(m_state.CurExpID);
    });
    if (m_state.CurIndex == 0)
        return;
    showRecordAt(m_state.CurIndex);
}

void frmNivlo::showRecordAt(qint32 position)
{
    const NivloControls &c = m_controls;
    framework::RecordFieldsPtr row;
    ui::skippingErrors(
        [&] { row = objectOf(m_state.ExpList, QStringLiteral("ExpList")).Item(position); });
    // The row stays null when the fetch failed; the fields then keep what they show.
    if (!row)
        return;
    // Both texts share one guard, so a failure on the number also skips the explanation.
    ui::skippingErrors([&] {
        c.TxtEd[0]->setText(row->Value(kFNumber).toString());
        c.TxtEd[1]->setText(row->Value(kFExplanation).toString());
    });
    // A flag that is neither true nor false ticks the box.
    bool collect = true;
    ui::skippingErrors([&] { collect = row->Value(kFIsCollect).toBool(); });
    c.chkQuitAdd->setChecked(collect);
    ui::skippingErrors([&] {
        // The list index is found by comparing the group id with each item's data, and the first
        // match wins. Without a match the selection stays as it was.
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
    // Returns false in every case, so that a failed check can report, move the focus and leave
    // CheckInput in one statement.
    const auto refuse = [](QWidget *field, const QString &message) {
        framework::ErrorReporter::instance().ShowMessage(TranslateText(message));
        field->setFocus();
        return false;
    };
    // The trimmed text is written back to the box, so what is checked here is also what SaveRecord
    // stores. A number of blanks only counts as empty.
    c.TxtEd[0]->setText(Publics::TrimBlanks(c.TxtEd[0]->text()));
    if (c.TxtEd[0]->text().isEmpty())
        return refuse(c.TxtEd[0], QStringLiteral("必需输入代码!"));
    c.TxtEd[1]->setText(Publics::TrimBlanks(c.TxtEd[1]->text()));
    if (c.TxtEd[1]->text().isEmpty())
        return refuse(c.TxtEd[1], QStringLiteral("必需输入名称!"));
    // SaveRecord reads the item data at this index, so a save needs a selection.
    if (c.CombCd->listIndex() < 0)
        return refuse(c.CombCd, QStringLiteral("必需选择类别!"));
    return true;
}

// The mode machine decides what the tool does; the edit tab acts on it.
void frmNivlo::BarToolClick(toolbar::Tool &tool)
{
    ui::reportingErrors([this, &tool] {
        const NivloControls &c = m_controls;
        const QString key = tool.key();
        // Checked before the mode machine sees the click, so a refused save leaves the toolbar and
        // the fields in their editing state.
        if (key.compare(QLatin1String("msave"), Qt::CaseInsensitive) == 0 && !CheckInput())
            return;
        const gvch::BarAction action = gvch::ChangeBarMode(*c.Bar, gvch::ToolBandKey, key,
                                                           explanationCount(), m_state.CurIndex);
        // ShowRecord, SaveRecord and DeleteRecord work from CurExpID, so the position is turned
        // into an id before the action runs. The bounds keep 0 and a position past the end of the
        // list away from explanationIdAt.
        if (m_state.CurIndex > 0 && m_state.CurIndex <= explanationCount())
            m_state.CurExpID = explanationIdAt(m_state.CurIndex);
        switch (action) {
            case gvch::BarShow:
                ShowRecord();
                SetEditMode(&c.TxtEd, kBrowseMode, c.CombCd);
                break;
            case gvch::BarAdd:
                m_state.IsNew = true;
                SetEditMode(&c.TxtEd, kNewMode, c.CombCd);
                // Has to follow the assignment from CurIndex above, which may just have put the
                // previous record's id here.
                m_state.CurExpID = 0;
                c.chkQuitAdd->setEnabled(true);
                c.chkQuitAdd->setChecked(false);
                c.TxtEd[0]->setFocus();
                break;
            case gvch::BarEdit:
                // Editing with no current record is treated as adding one, so the save that
                // follows calls Create.
                m_state.IsNew = m_state.CurExpID == 0;
                if (!m_state.IsNew)
                    c.chkQuitAdd->setEnabled(true);
                SetEditMode(&c.TxtEd, kEditMode, c.CombCd);
                c.TxtEd[0]->setFocus();
                break;
            case gvch::BarSave:
                SaveRecord();
                SetEditMode(&c.TxtEd, kBrowseMode, c.CombCd);
                // Runs after SaveRecord, which reloads the list when it succeeds, so the toolbar
                // is set from the new ExpList. The delete case keeps the same order.
                gvch::SetBarBrowse(*c.Bar, gvch::ToolBandKey, m_state.ExpList);
                break;
            case gvch::BarDelete:
                DeleteRecord();
                gvch::SetBarBrowse(*c.Bar, gvch::ToolBandKey, m_state.ExpList);
                break;
            case gvch::BarNone:
                break;
        }
    });
}

void frmNivlo::SaveRecord()
{
    const WaitCursor wait;
    const NivloControls &c = m_controls;
    try {
        c.TxtEd[0]->setText(Publics::TrimBlanks(c.TxtEd[0]->text()));
        // The claim is held until CommitFunc, which is called on success below and through
        // commitAfterError in the catch block.
        m_state.SaveTask = SysObjects::ClaimTaskInCurrentPeriod(m_state.IsNew ? kAddExplanation
                                                                              : kChangeExplanation);
        auto record = std::make_shared<framework::RecordFields>();
        record->SetValue(kFNumber, c.TxtEd[0]->text());
        record->SetValue(kFExplanation, c.TxtEd[1]->text());
        record->SetValue(kFGroupID, c.CombCd->itemData(c.CombCd->listIndex()));
        record->SetValue(kFIsCollect, c.chkQuitAdd->value());
        Variant recordArg(record);
        const automation::ObjectPtr update = automation::CreateObject(HostNames::ExpUpdate);
        // IsNew decides, not CurExpID: on the click on msave BarToolClick may have refilled
        // CurExpID from CurIndex, even while a new record is being entered.
        if (m_state.IsNew) {
            m_state.CurExpID =
                update
                    ->call(QStringLiteral("Create"), {MMTS::GetPropsString(), Arg::ref(recordArg)})
                    .toInt32();
        } else if (m_state.CurExpID != 0) {
            // Only an update carries the id in the record; a new explanation gets its id from the
            // result of Create.
            record->SetValue(kFVoucherExpID, m_state.CurExpID);
            Variant id(m_state.CurExpID);
            update->call(QStringLiteral("Update"),
                         {MMTS::GetPropsString(), Arg::ref(id), Arg::ref(recordArg)});
            // The id was passed by reference, so the value is read back after the call.
            m_state.CurExpID = id.toInt32();
        }
        MNetControl::CommitFunc(m_state.SaveTask);
        automation::CreateObject(kRefreshedGLData)->call(QStringLiteral("Refresh"));
        // The list is reloaded before showing, because ShowRecord looks CurExpID up in ExpList and
        // a newly created id is not in the old list.
        LoadExpList();
        ShowRecord();
    } catch (...) {
        framework::reportCurrentException();
        commitAfterError(m_state.SaveTask);
    }
}

void frmNivlo::DeleteRecord()
{
    if (m_state.CurExpID == 0)
        return;
    try {
        // Claimed before asking, so that a conflict is told without a question.
        m_state.DeleteTask = SysObjects::ClaimTaskInCurrentPeriod(kChangeExplanation);
        m_state.CurIndex = positionOfExplanation(m_state.CurExpID);
        // The explanation is not in the loaded list. This exit and the refused confirmation both
        // end the claim before returning.
        if (m_state.CurIndex == 0) {
            MNetControl::CommitFunc(m_state.DeleteTask);
            return;
        }
        if (!DialogDesign::confirmDelete(this)) {
            MNetControl::CommitFunc(m_state.DeleteTask);
            return;
        }
        Variant id(m_state.CurExpID);
        automation::CreateObject(HostNames::ExpUpdate)
            ->call(QStringLiteral("Delete"), {MMTS::GetPropsString(), Arg::ref(id)});
        m_state.CurExpID = id.toInt32();
        MNetControl::CommitFunc(m_state.DeleteTask);
        LoadExpList();
        // CurIndex still holds the place of the deleted record, so the one before it is shown
        // next. Deleting position 3 of 5 shows position 2; deleting position 1 gives 0, which is
        // raised to 1 below, the new first record.
        if (m_state.CurIndex > 0)
            --m_state.CurIndex;
        if (explanationCount() > 0) {
            if (m_state.CurIndex == 0)
                m_state.CurIndex = 1;
            m_state.CurExpID = explanationIdAt(m_state.CurIndex);
            ShowRecord();
        } else {
            const NivloControls &c = m_controls;
            // New mode is used only because it empties the text boxes; browse mode then locks them
            // again. The other order would leave the fields open.
            SetEditMode(&c.TxtEd, kNewMode, c.CombCd);
            SetEditMode(&c.TxtEd, kBrowseMode, c.CombCd);
        }
    } catch (...) {
        // The original error is reported first, so that an error of the commit that follows
        // appears after it.
        framework::reportCurrentException();
        commitAfterError(m_state.DeleteTask);
    }
}

}  // namespace nivlo
