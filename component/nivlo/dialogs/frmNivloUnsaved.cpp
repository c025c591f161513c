// SPDX-License-Identifier: Apache-2.0
// The library window's care for typed changes: Enter in the fields of an
// add or edit goes on to the next field or saves, and OK, Cancel, Esc, the
// close box, leaving the edit tab and the toolbar's cancel ask before
// unsaved changes are dropped.
#include "nivlo/dialogs/frmNivlo.h"

#include "nivlo/dialogs/DialogDesign.h"
#include "nivlo/os/VirtualKeys.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/CheckBox.h"
#include "nivlo/ui/ComboBox.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/recordbar/BarMode.h"
#include "nivlo/recordbar/RecordBarDesign.h"

#include <QApplication>

namespace nivlo::dialogs {

void frmNivlo::connectUnsavedChangesCheck()
{
    DialogDesign::settleOnLeavingTheEditTab(*m_controls.STab,
                                            [this] { return settleUnsavedChanges(); });
}

NivloFieldValues frmNivlo::fieldValues() const
{
    const NivloControls &c = m_controls;
    return {c.TxtEd[0]->text(), c.TxtEd[1]->text(), c.CombCd->listIndex(),
            c.chkQuitAdd->isChecked()};
}

void frmNivlo::rememberFieldsAtEditStart()
{
    m_fieldsAtEditStart = fieldValues();
}

bool frmNivlo::hasUnsavedChanges() const
{
    return isEditing() && fieldValues() != m_fieldsAtEditStart;
}

bool frmNivlo::settleUnsavedChanges()
{
    return !hasUnsavedChanges() ||
           DialogDesign::settleUnsavedChanges(this, *m_controls.Bar,
                                              [this](toolbar::Tool &tool) { carryOutBarTool(tool); });
}

bool frmNivlo::queryUnload()
{
    return settleUnsavedChanges();
}

// While adding or editing, Enter in the code box goes on to the text box and
// Enter in any other field of the edit tab saves, as the save tool does; a
// focused button or tool is pressed by it. While browsing Enter presses OK
// as ever.
void frmNivlo::takeEnterWhileEditing(qint16 &keyCode, qint16 shift)
{
    const NivloControls &c = m_controls;
    QWidget *focus = QApplication::focusWidget();
    if (keyCode != os::VirtualKey::Return || shift != 0 || !focus ||
        !c.STab->page(1)->isAncestorOf(focus) || DialogDesign::takesEnterItself(focus) ||
        !isEditing())
        return;
    keyCode = 0;
    if (focus == c.TxtEd[0])
        c.TxtEd[1]->setFocus();
    else
        BarToolClick(c.Bar->band(recordbar::kToolBandKey).tool(QStringLiteral("msave")));
}

}  // namespace nivlo::dialogs
