// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/Variant.h"
#include "nivlo/dialogs/GroupFinder.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/framework/ReturnCollection.h"
#include "nivlo/ui/Form.h"
#include "nivlo/ui/ImageList.h"

#include <array>
#include <memory>

namespace nivlo::recordbar {
class RecordBarEvents;
}

namespace nivlo::toolbar {
class Tool;
class ToolBar;
}  // namespace nivlo::toolbar

namespace nivlo::ui {
class AnchorLayout;
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class HighlightList;
class Label;
class SearchBox;
class TabControl;
class TextBox;
class TreeView;
}  // namespace nivlo::ui

namespace nivlo::dialogs {

class LibrarySearch;

// The controls of the library window. Each carries its name as objectName;
// members of a control array are named with their index appended: LbV(0) is
// "LbV0", TxtEd(1) is "TxtEd1". The pages of STab are "page0" and "page1".
struct NivloControls
{
    ui::CommandButton *btnOk = nullptr;
    ui::CommandButton *btnCancel = nullptr;
    ui::CommandButton *btnPrint = nullptr;
    ui::CommandButton *btnRefresh = nullptr;
    ui::TabControl *STab = nullptr;
    // On tab 0, browse.
    ui::TreeView *Tv = nullptr;
    // Below the tree, the search box; while it holds text, the list of what
    // it found takes the tree's place. Beside the box, the user's fuzzy
    // pinyin setting.
    ui::SearchBox *TxtFind = nullptr;
    ui::HighlightList *LstFound = nullptr;
    ui::CheckBox *chkFuzzy = nullptr;
    // On tab 1, edit.
    std::array<ui::Label *, 3> LbV{};
    ui::ComboBox *CombCd = nullptr;
    ui::CommandButton *btn_Srh = nullptr;
    using TextBoxes = std::array<ui::TextBox *, 2>;
    TextBoxes TxtEd{};
    ui::CheckBox *chkQuitAdd = nullptr;
    ui::Frame *BarFrame = nullptr;
    // The record toolbar, hosted in BarFrame; named "Bar".
    toolbar::ToolBar *Bar = nullptr;
    ui::ImageListPtr ImageList1;
};

// The window's state; a new window starts with every item empty, false or 0.
struct NivloState
{
    // The return object of this opening, set by the driver before showing.
    framework::ReturnCollectionPtr Retcol;
    // Collect flag of the explanation confirmed with OK.
    bool VoucherCollect = false;
    // True from load until the first activation has loaded the lists.
    bool FirstActivate = false;
    // The explanation-info component of the last LoadExpList.
    automation::ObjectPtr ExpInfo;
    framework::RecordListPtr ExpList;
    framework::RecordListPtr GroupList;
    qint32 CurExpID = 0;
    qint32 CurIndex = 0;
    // True while the edit fields hold an explanation that a save creates.
    bool IsNew = false;
    // Handles of the shared tasks of the running save and delete; 0 = none.
    qint32 SaveTask = 0;
    qint32 DeleteTask = 0;
    // What the search box holds when the window opens; set by the driver.
    QString InitialQuery;
};

// What the edit fields hold, to tell typed changes from none.
struct NivloFieldValues
{
    QString code;
    QString text;
    int groupItem = -1;
    bool collect = false;
    friend bool operator==(const NivloFieldValues &, const NivloFieldValues &) = default;
};

// The explanation library window: the library as a tree of groups and their
// explanations on the browse tab, the fields of one explanation on the edit
// tab. OK or a double-click on an explanation fills Retcol and hides the
// window; Cancel and Esc hide it without a choice; the close box unloads it.
//
// The window is extended in files of their own, which reach its controls
// through controls() and its state through state(): the record toolbar in
// frmNivloToolbar.cpp (set-up, hosting, activation, captions and the keys),
// the group lookup in frmNivloGroupLookup.cpp, the edit tab in
// frmNivloEdit.cpp, its care for typed changes in frmNivloUnsaved.cpp, the
// print in frmNivloPrint.cpp, the search on the browse tab in
// frmNivloSearch.cpp and the window's resizing in frmNivloLayout.cpp.
class frmNivlo : public ui::Form
{
    Q_OBJECT

public:
    frmNivlo();
    ~frmNivlo() override;

    const NivloControls &controls() const { return m_controls; }
    NivloState &state() { return m_state; }
    const NivloState &state() const { return m_state; }
    // The find as you type of the browse tab.
    const LibrarySearch &search() const { return *m_search; }
    bool VoucherCollect() const { return m_state.VoucherCollect; }

    // Form font and translated captions, each step on its own: a failing
    // step is skipped silently.
    void SetCaptions();
    // Tab, size, the tab control's height, the toolbar and its frame.
    void ArrangeWindow();
    // Reads GroupList and refills CombCd, keeping the selected group by name;
    // typing in CombCd finds among the names.
    void LoadGroups();
    // Reads ExpList and rebuilds the tree; false when the list could not be read.
    bool LoadExpList();
    // A new RecordList with one row per row of the recordset, by its direct
    // members when it is a framework Recordset, else late-bound.
    static framework::RecordListPtr ListFromRecordset(automation::Variant &recordset);
    // Rebuilds the tree from GroupList and ExpList.
    void FillTree();
    // OK: confirms the selected explanation and hides the window.
    void ConfirmChoice();
    // A record toolbar tool, clicked or pressed through its shortcut. The
    // cancel of an add or edit with typed changes asks first whether to
    // save, discard or go back to them.
    void BarToolClick(toolbar::Tool &tool);

    // The edit tab (frmNivloEdit.cpp). Field modes: 0 browse (locked), 1 new
    // (text boxes emptied), any other edit. Either argument may be null.
    void SetEditMode(const NivloControls::TextBoxes *TxtED, qint32 EditFg, ui::ComboBox *CombCd);
    // Shows the explanation CurExpID, sets CurIndex and selects it in the
    // tree; one no longer in the list is no longer current. Never raises.
    void ShowRecord();
    // Trims the code and text; false, with a message, where one is missing.
    bool CheckInput();
    // Creates or updates the explanation under a claimed task, then reloads
    // and shows it; false, with the error reported, when nothing was written.
    // When the reload fails, its error is reported and the saved explanation
    // stays shown.
    bool SaveRecord();
    // Deletes CurExpID after confirmation under a claimed task; errors are reported.
    void DeleteRecord();

    // btnPrint: the listing of the whole library to the host's notation
    // component (frmNivloPrint.cpp); errors are reported.
    void printListing();

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;
    bool queryUnload() override;
    void keyDown(qint16 &keyCode, qint16 &shift) override;
    void keyUp(qint16 &keyCode, qint16 &shift) override;
    // Esc empties the search box before it cancels (frmNivloSearch.cpp).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void connectControls();
    void cancelChoice();
    void treeDoubleClicked();
    int expectedNodes() const;

    // The tab switch, with the tab shown before (frmNivloEdit.cpp).
    void tabChanged(int previousTab);
    qint32 explanationCount() const;
    qint32 explanationIdAt(qint32 position) const;
    qint32 positionOfExplanation(qint32 explanationId) const;
    // The row of ExpList that CurExpID names, where it carries a version; else null.
    framework::RecordFieldsPtr versionedRowOfCurrent() const;
    void showRecordAt(qint32 position);
    void showRecordAtPosition();
    void showNoRecord(const QString &notice);
    // Selects the explanation's node, its group expanded; false when it has none.
    bool selectInTree(qint32 explanationId);
    void findCurrentAgain();
    // Whether the fields hold an add or an edit: the save tool is enabled.
    bool isEditing() const;
    // What a tool does once nothing stands in its way.
    void carryOutBarTool(toolbar::Tool &tool);
    // Browse state for the list; no edit or delete while no explanation is shown.
    void setBarBrowse();
    void presetGroupOfSelection();
    void writeRecord();
    bool deleteConfirmed();
    void refreshList();
    // Typed changes of an add or edit (frmNivloUnsaved.cpp).
    void connectUnsavedChangesCheck();
    NivloFieldValues fieldValues() const;
    void rememberFieldsAtEditStart();
    bool hasUnsavedChanges() const;
    // With unsaved changes, asks: save (true once saved), discard (true) or
    // go back to them (false). True without changes.
    bool settleUnsavedChanges();
    void takeEnterWhileEditing(qint16 &keyCode, qint16 shift);
    // The group lookup beside CombCd (frmNivloGroupLookup.cpp).
    void connectGroupLookup();
    void lookUpGroups();

    // The record toolbar's parts of the window (frmNivloToolbar.cpp).
    void PrepareRecordBar();
    void hostRecordBar();
    void activateRecordBar();
    void setRecordBarCaptions();
    void createRecordBar();
    // The tool band shows only while the edit tab does.
    void showRecordBarForTab();

    // The search on the browse tab (frmNivloSearch.cpp).
    void createSearch();
    void setSearchCaptions();
    // The box and the fuzzy pinyin check box share the row below the tree.
    void placeSearchRow();
    void searchLibraryLoaded();
    void openWhereLeftOff();

    // The resizable window (frmNivloLayout.cpp): its controls follow its
    // edges, and its size is remembered for the user.
    void makeResizable();
    void rememberSize();

    NivloControls m_controls;
    NivloState m_state;
    NivloFieldValues m_fieldsAtEditStart;
    // Type-to-find in CombCd, over the names LoadGroups put there.
    GroupFinder m_groupFinder;
    recordbar::RecordBarEvents *m_barEvents = nullptr;
    LibrarySearch *m_search = nullptr;
    ui::AnchorLayout *m_anchors = nullptr;
};

}  // namespace nivlo::dialogs
