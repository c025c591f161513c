// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/Object.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/ui/Form.h"
#include "nivlo/ui/ImageList.h"

namespace nivlo::toolbar {
class Tool;
class ToolBar;
}  // namespace nivlo::toolbar

namespace nivlo::recordbar {
class RecordBarEvents;
}

namespace nivlo::ui {
class CommandButton;
class Frame;
class Label;
class TabControl;
class TextBox;
class TreeView;
}  // namespace nivlo::ui

namespace nivlo::dialogs {

// The controls of the group dialog, each with its name as objectName; LbV(1)
// is "LbV1". The pages of STab are "page0" and "page1".
struct VchGroupControls
{
    ui::CommandButton *btnOk = nullptr;
    ui::CommandButton *btnCancel = nullptr;
    ui::CommandButton *btnRefresh = nullptr;
    ui::TabControl *STab = nullptr;
    // On tab 0, browse.
    ui::TreeView *Tv = nullptr;
    // On tab 1, edit.
    ui::Label *LbV1 = nullptr;
    ui::TextBox *TxtED = nullptr;
    ui::Frame *BarFrame = nullptr;
    toolbar::ToolBar *Bar = nullptr;
    ui::ImageListPtr ImageList1;
};

// The dialog's state; a new dialog starts with every item empty, false or 0.
struct VchGroupState
{
    // The group-info component of the last list load.
    automation::ObjectPtr GroupInfo;
    framework::RecordListPtr GroupList;
    qint32 CurGroupID = 0;
    qint32 CurIndex = 0;
    bool IsNew = false;
    bool FirstActivate = false;
};

// The explanation group dialog: all groups as a flat tree on the browse tab,
// the current group's name on the edit tab under the record toolbar, which
// moves through the groups, adds, renames and deletes them. OK and Cancel
// only hide the dialog, which keeps its state for the next showing; the
// close box unloads it and releases its shared instance. It returns nothing.
// A name typed and not saved is never dropped without asking.
class frmVchGroup : public ui::Form
{
    Q_OBJECT

public:
    frmVchGroup();
    ~frmVchGroup() override;

    const VchGroupControls &controls() const { return m_controls; }
    const VchGroupState &state() const { return m_state; }

    // Form font and translated captions, each step on its own.
    void SetCaptions();
    // Tab, size and place, the toolbar frame and the toolbar's set-up.
    void ArrangeWindow();
    // Reads GroupList and rebuilds the tree; errors are reported. False when
    // the list could not be read.
    bool LoadGroupList();
    void FillTree();

    // The edit tab (frmVchGroupEdit.cpp).
    void ShowRecord();
    // A toolbar tool, clicked or pressed through its shortcut. The cancel of
    // an add or edit with a typed name asks first whether to save, discard
    // or go back to it.
    void BarToolClick(toolbar::Tool &tool);
    // False, with the error reported, when the library refused the save.
    bool SaveRecord();
    void DeleteRecord();

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;
    bool queryUnload() override;
    void keyDown(qint16 &keyCode, qint16 &shift) override;
    void keyUp(qint16 &keyCode, qint16 &shift) override;

private:
    void createControls();
    void connectControls();
    void treeDoubleClicked();
    void nameBoxGotFocus();
    void tabChanged(int previousTab);
    void showCurrentGroup();
    // What a tool does once nothing stands in its way.
    void carryOutBarTool(toolbar::Tool &tool);
    void refreshList();
    // Typed changes of an add or edit: OK, Cancel, the close box and leaving
    // the edit tab ask first, Enter in the name box saves.
    bool hasUnsavedChanges() const;
    bool settleUnsavedChanges();
    void leaveDialog();
    void takeEnterWhileEditing(qint16 &keyCode, qint16 shift);
    qint32 positionOfGroup(qint32 groupId) const;
    // The row of GroupList that CurGroupID names, where it carries a version; else null.
    framework::RecordFieldsPtr versionedRowOfCurrent() const;
    qint32 groupIdAt(qint32 position) const;
    qint32 groupCount() const;

    VchGroupControls m_controls;
    VchGroupState m_state;
    QString m_nameAtEditStart;
    recordbar::RecordBarEvents *m_barEvents = nullptr;
};

}  // namespace nivlo::dialogs
