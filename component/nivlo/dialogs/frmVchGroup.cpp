// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/frmVchGroup.h"

#include "nivlo/common/TreeSelection.h"
#include "nivlo/common/WaitCursor.h"
#include "nivlo/dialogs/DialogDesign.h"
#include "nivlo/dialogs/LibraryImages.h"
#include "nivlo/dialogs/NodeKeys.h"
#include "nivlo/dialogs/ObjectVariable.h"
#include "nivlo/dialogs/SharedDialogs.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/os/ScreenMetrics.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/Frame.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/Label.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeView.h"
#include "nivlo/ui/Twips.h"
#include "nivlo/ui/WidgetObject.h"
#include "nivlo/recordbar/RecordBarEvents.h"
#include "nivlo/recordbar/RecordBarSetup.h"

#include <cmath>

namespace nivlo::dialogs {

using DialogDesign::button;
using DialogDesign::named;
using ui::CommandButton;
using ui::setGeometryTwips;

namespace {

// The client area in twips, used only until ArrangeWindow sets the outer size. At 15 twips a pixel
// it is 451 by 247 pixels.
constexpr double kDesignedClientWidth = 6765, kDesignedClientHeight = 3705;
// The outer size, so it also has to hold the borders and the title bar: 90 twips more in width and
// 395 more in height than the designed client area.
constexpr double kArrangedWidth = 6855, kArrangedHeight = 4100;
// The dialog opens at the right edge of the screen, this far above its bottom
// (and, like every form, moved in where that would put it outside the
// screen's available area).
constexpr double kScreenBottomGap = 400;
// The toolbar frame before BuildRecordBar centres it: 45 pixels high, 50
// twips narrower than the tab control, 30 twips above its bottom edge.
constexpr int kBarFramePixelHeight = 45;
constexpr double kBarFrameWidthMargin = 50;
constexpr double kBarFrameBottomGap = 30;

// The edit tab's file has its own constants for these two fields and reads the same GroupList with
// them, so the spellings must change together.
const QString kFName = QStringLiteral("FName");
const QString kFgroupID = QStringLiteral("FgroupID");
// Groups are the only nodes of this tree and carry the "Item" picture; the library window gives
// its groups "DW" and keeps "Item" for explanations.
const QString kGroupImage = QStringLiteral("Item");

}  // namespace

// Builds the controls with fixed captions and reads no data: translation and final placing wait
// for onLoad, the group list for the first onActivate. The controls must exist before
// connectControls, which uses their pointers.
frmVchGroup::frmVchGroup()
{
    setObjectName(QStringLiteral("frmVchGroup"));
    setWindowTitle(QStringLiteral("摘要类别"));
    DialogDesign::setFormFont(this);
    setShowInTaskbar(false);
    resize(ui::pixelsFromTwipsX(kDesignedClientWidth), ui::pixelsFromTwipsY(kDesignedClientHeight));
    createControls();
    connectControls();
}

frmVchGroup::~frmVchGroup() = default;

void frmVchGroup::createControls()
{
    VchGroupControls &c = m_controls;
    c.ImageList1 = LibraryImages::imageList();

    c.btnOk =
        button(this, QStringLiteral("btnOk"), QStringLiteral("确定"), CommandButton::Role::Default);
    setGeometryTwips(c.btnOk, 5640, 180, 1125, 345);
    // Not the cancel button: Esc does not press it.
    c.btnCancel = button(this, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    setGeometryTwips(c.btnCancel, 5640, 630, 1125, 345);
    c.btnRefresh = button(this, QStringLiteral("btnRefresh"), QStringLiteral("刷新"));
    setGeometryTwips(c.btnRefresh, 5640, 3090, 1125, 345);

    c.STab = new ui::TabControl(this);
    c.STab->setObjectName(QStringLiteral("STab"));
    setGeometryTwips(c.STab, 30, 30, 5535, 3615);
    QWidget *browse = c.STab->addTab(QStringLiteral("浏览"));
    QWidget *edit = c.STab->addTab(QStringLiteral("编辑"));

    c.Tv = new ui::TreeView(browse);
    c.Tv->setObjectName(QStringLiteral("Tv"));
    c.Tv->setImageList(c.ImageList1);
    setGeometryTwips(c.Tv, 120, 420, 5265, 3030);

    c.LbV1 = named(new ui::Label(edit), QStringLiteral("LbV1"));
    c.LbV1->move(ui::pixelsFromTwipsX(840), ui::pixelsFromTwipsY(570));
    c.LbV1->setCaption(QStringLiteral("摘要名称："));
    c.TxtED = named(new ui::TextBox(edit), QStringLiteral("TxtED"));
    setGeometryTwips(c.TxtED, 840, 840, 3645, 1860);

    c.BarFrame = named(new ui::Frame(edit), QStringLiteral("BarFrame"));
    // A provisional place; ArrangeWindow computes the frame's geometry anew from the tab control's
    // size.
    setGeometryTwips(c.BarFrame, 150, 2790, 4905, 585);
    c.Bar = new toolbar::ToolBar(edit);
    c.Bar->setObjectName(QStringLiteral("Bar"));
    recordbar::designRecordBar(*c.Bar, recordbar::RecordBarKind::Group);
    // Tool clicks enter at BarToolClick, which deals with an unsaved name before carryOutBarTool
    // acts. keyDown and keyUp feed the same events object.
    m_barEvents =
        new recordbar::RecordBarEvents(*c.Bar, [this](toolbar::Tool &tool) { BarToolClick(tool); });
}

void frmVchGroup::connectControls()
{
    const VchGroupControls &c = m_controls;
    connect(c.btnOk, &QPushButton::clicked, this, &frmVchGroup::leaveDialog);
    connect(c.btnCancel, &QPushButton::clicked, this, &frmVchGroup::leaveDialog);
    connect(c.btnRefresh, &QPushButton::clicked, this, &frmVchGroup::refreshList);
    connect(c.Tv, &ui::TreeView::dblClick, this, &frmVchGroup::treeDoubleClicked);
    connect(c.TxtED, &ui::TextBox::gotFocus, this, &frmVchGroup::nameBoxGotFocus);
    // tabChanged needs the tab that was left: only a change from 0 to 1 makes the tree's selected
    // group current; any other previous tab leaves CurGroupID alone.
    connect(c.STab, &ui::TabControl::clicked, this,
            [this](int previousTab) { ui::reportingErrors([&] { tabChanged(previousTab); }); });
    DialogDesign::settleOnLeavingTheEditTab(*c.STab, [this] { return settleUnsavedChanges(); });
}

void frmVchGroup::onLoad()
{
    setKeyPreview(true);
    SetCaptions();
    ArrangeWindow();
    // Leaves reading the list to the next activation. Showing the dialog again after it was merely
    // hidden does not set this, so the list and the current group stay as they were.
    m_state.FirstActivate = true;
}

void frmVchGroup::SetCaptions()
{
    const VchGroupControls &c = m_controls;
    // An error in setting the font is passed over, so the captions below are still translated.
    ui::skippingErrors([this] { login::MMTS::SetFormFont(this); });
    DialogDesign::setTranslatedCaptions({
        {[this](const QString &text) { setWindowTitle(text); }, u"摘要类别"},
        {[&c](const QString &text) { c.btnRefresh->setText(text); }, u"刷新"},
        {[&c](const QString &text) { c.btnCancel->setText(text); }, u"取消"},
        {[&c](const QString &text) { c.btnOk->setText(text); }, u"确定"},
        {[&c](const QString &text) { c.STab->setTabCaption(0, text); }, u"浏览"},
        {[&c](const QString &text) { c.STab->setTabCaption(1, text); }, u"编辑"},
    });
    recordbar::setRecordBarCaptions(*c.Bar, recordbar::RecordBarKind::Group);
    DialogDesign::setTranslatedCaptions(
        {{[&c](const QString &text) { c.LbV1->setCaption(text); }, u"摘要名称："}});
}

void frmVchGroup::ArrangeWindow()
{
    const VchGroupControls &c = m_controls;
    c.STab->setCurrentTab(0);
    setOuterSizeTwips(kArrangedWidth, kArrangedHeight);
    // Needs the outer size set just above. On a screen of 28800 by 16200 twips the left edge comes
    // to 28800 - 6855 = 21945 and the top to about 16200 - 4100 - 400 = 11700.
    moveOuterTwips(os::screenWidthTwips() - outerWidthTwips(),
                   os::screenHeightTwips() - outerHeightTwips() - kScreenBottomGap);
    const double tabWidth = ui::widthTwips(c.STab);
    const double tabHeight = ui::heightTwips(c.STab);
    const double frameHeight = ui::twipsFromPixelsY(kBarFramePixelHeight);
    // With the designed tab control of 5535 by 3615 twips and 15 twips a pixel, the frame is 45 *
    // 15 = 675 high and 5535 - 50 = 5485 wide, and its top is at 3615 - 675 - 30 = 2910.
    setGeometryTwips(c.BarFrame, 0, tabHeight - frameHeight - kBarFrameBottomGap,
                     tabWidth - kBarFrameWidthMargin, frameHeight);
    recordbar::BuildRecordBar(*c.Bar, *c.BarFrame, qint32(std::lround(tabWidth)),
                              qint32(std::lround(tabHeight)));
    c.Bar->prepareHosting();
    c.Bar->hostIn(c.BarFrame);
    // Set explicitly for the browse tab the dialog opens on; later changes of tab do it in
    // tabChanged.
    recordbar::showToolBandForTab(*c.Bar, 0);
}

void frmVchGroup::onActivate()
{
    const common::WaitCursor wait;
    if (m_state.FirstActivate) {
        LoadGroupList();
        // Cleared whether or not the list could be read, so later activations do not read it
        // again; the refresh button does.
        m_state.FirstActivate = false;
    }
    m_controls.Bar->activate();
}

void frmVchGroup::onUnload()
{
    groupDialog().release();
}

// GroupList is replaced only once the call has returned, so when the call fails the earlier list
// and tree stay. The result speaks for the reading alone, not for FillTree. CurGroupID and
// CurIndex are not touched: callers must find the current group's position again, as its row may
// have moved.
bool frmVchGroup::LoadGroupList()
{
    const bool loaded = ui::reportingErrors([this] {
        m_state.GroupInfo = automation::createObject(framework::HostNames::kExpGroupInfo);
        m_state.GroupList =
            m_state.GroupInfo->call(QStringLiteral("GetList"), {login::MMTS::GetPropsString()})
                .toObjectOf<framework::RecordList>();
    });
    if (loaded)
        FillTree();
    return loaded;
}

void frmVchGroup::FillTree()
{
    ui::TreeView &tree = *m_controls.Tv;
    const bool filled = ui::reportingErrors([this, &tree] {
        tree.hide();
        {
            // The inner block ends the rebuild before the tree is shown and its selection nudged.
            const ui::TreeRebuild rebuild(tree);
            const framework::RecordList &groups =
                objectOf(m_state.GroupList, QStringLiteral("GroupList"));
            // Positions in a record list count from 1 up to and including Count; an empty list
            // leaves the tree without nodes.
            for (qint32 position = 1; position <= groups.Count(); ++position) {
                const framework::RecordFieldsPtr row = groups.Item(position);
                // The empty parent key puts each group at the top level. tabChanged turns the
                // node's key back into the group's id with NodeKeys::idOfKey, so both must use the
                // same key format.
                tree.addNode({}, NodeKeys::groupKey(row->Value(kFgroupID)),
                             row->Value(kFName).toString(), kGroupImage, kGroupImage);
            }
        }
        tree.show();
        common::NudgeTreeSelection(tree);
    });
    // Only a tree that can be seen takes the keys.
    if (filled && tree.isVisible())
        tree.setFocus();
}

void frmVchGroup::treeDoubleClicked()
{
    const ui::TreeView &tree = *m_controls.Tv;
    const int node = tree.selectedNode();
    // Node 0 means that nothing is selected. FillTree adds no children, so a double-click on any
    // selected group hides the dialog.
    if (node != 0 && !tree.nodeHasChildren(node))
        hideForm();
}

// The order matters: each step may set keyCode to 0, which consumes the key for those after it.
// Enter without shift in the name box during an add turns 13 into 0 and saves, and the toolbar
// never sees it.
void frmVchGroup::keyDown(qint16 &keyCode, qint16 &shift)
{
    DialogDesign::takeTabSwitchKey(*m_controls.STab, keyCode, shift);
    takeEnterWhileEditing(keyCode, shift);
    if (keyCode != 0)
        m_barEvents->KeyDown(keyCode, shift);
}

// Releases go to the toolbar unfiltered, even when keyDown consumed the press.
void frmVchGroup::keyUp(qint16 &keyCode, qint16 &shift)
{
    m_barEvents->KeyUp(keyCode, shift);
}

void frmVchGroup::nameBoxGotFocus()
{
    // Runs from a Qt signal, which exceptions must not pass through, so an error of the host's
    // focus handling is reported here.
    ui::reportingErrors([this] {
        framework::ErrorReporter::instance().TextGotFocus(ui::widgetToVariant(m_controls.TxtED));
    });
}

}  // namespace nivlo::dialogs
