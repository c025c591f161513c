// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/frmNivlo.h"

#include "nivlo/common/WaitCursor.h"
#include "nivlo/dialogs/CollectFlag.h"
#include "nivlo/dialogs/DialogDesign.h"
#include "nivlo/dialogs/LibraryImages.h"
#include "nivlo/dialogs/LibrarySearch.h"
#include "nivlo/dialogs/ListRows.h"
#include "nivlo/dialogs/NodeKeys.h"
#include "nivlo/dialogs/ObjectVariable.h"
#include "nivlo/dialogs/SharedDialogs.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/ui/CheckBox.h"
#include "nivlo/ui/ComboBox.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/Frame.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/Label.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeView.h"
#include "nivlo/ui/Twips.h"

#include <functional>

namespace nivlo::dialogs {

using DialogDesign::button;
using DialogDesign::named;
using ui::CommandButton;
using ui::setGeometryTwips;

namespace {

// The window's size as designed, and as it is arranged when it loads.
constexpr double kDesignedWidth = 7620, kDesignedHeight = 4380;
constexpr double kArrangedWidth = 7890, kArrangedHeight = 4675;
// The tab control is this much lower than the window.
constexpr double kTabHeightMargin = 550;
// The toolbar frame: 45 pixels high, spanning the tab area 50 twips above
// its bottom edge, 30 twips narrower than the tab control.
constexpr int kBarFramePixelHeight = 45;
constexpr double kBarFrameBottomGap = 50;
constexpr double kBarFrameWidthMargin = 30;

// The tooltips in SetCaptions give both limits in words, so a change here needs the same change
// there.
constexpr int kCodeMaxLength = 40;
constexpr int kTextMaxLength = 80;

}  // namespace

// The controls must exist before connectControls, which connects through their pointers. The size
// set here is the designed one; ArrangeWindow replaces it when the window loads.
frmNivlo::frmNivlo()
{
    setObjectName(QStringLiteral("frmNivlo"));
    setWindowTitle(QStringLiteral("凭证摘要库"));
    DialogDesign::setFormFont(this);
    setShowInTaskbar(false);
    setOpening(Opening::CentredOnScreen);
    setResizable(true);
    setOuterSizeTwips(kDesignedWidth, kDesignedHeight);
    createControls();
    connectControls();
}

// The search watches the tree and the list, and goes before them.
frmNivlo::~frmNivlo()
{
    delete m_search;
}

// The controls at their designed places, in twips; controls on a tab are
// placed relative to the tab control.
void frmNivlo::createControls()
{
    NivloControls &c = m_controls;
    c.ImageList1 = LibraryImages::imageList();

    c.btnOk =
        button(this, QStringLiteral("btnOk"), QStringLiteral("确定"), CommandButton::Role::Default);
    setGeometryTwips(c.btnOk, 6300, 360, 1125, 300);
    c.btnCancel = button(this, QStringLiteral("btnCancel"), QStringLiteral("取消"),
                         CommandButton::Role::Cancel);
    setGeometryTwips(c.btnCancel, 6300, 960, 1125, 300);
    setCancelButton(c.btnCancel);
    c.btnPrint = button(this, QStringLiteral("btnPrint"), QStringLiteral("打印"));
    setGeometryTwips(c.btnPrint, 6300, 2595, 1125, 300);
    c.btnRefresh = button(this, QStringLiteral("btnRefresh"), QStringLiteral("刷新"));
    setGeometryTwips(c.btnRefresh, 6300, 3075, 1125, 300);

    c.STab = new ui::TabControl(this);
    c.STab->setObjectName(QStringLiteral("STab"));
    setGeometryTwips(c.STab, 180, 30, 5985, 4155);
    QWidget *browse = c.STab->addTab(QStringLiteral("浏览"));
    QWidget *edit = c.STab->addTab(QStringLiteral("编辑"));

    c.Tv = new ui::TreeView(browse);
    c.Tv->setObjectName(QStringLiteral("Tv"));
    c.Tv->setImageList(c.ImageList1);
    setGeometryTwips(c.Tv, 90, 390, 5535, 3090);
    createSearch();

    // The index is the label's number, which SetCaptions relies on: 0 is the code, 1 the group and
    // 2 the name. It is not the order on screen, where label 1 stands highest, at 480.
    const struct
    {
        double left, top;
        const char16_t *caption;
    } labels[] = {{45, 840, u"代码："}, {75, 480, u"类别："}, {45, 1170, u"名称："}};
    for (std::size_t i = 0; i < c.LbV.size(); ++i) {
        c.LbV[i] = named(new ui::Label(edit), QStringLiteral("LbV%1").arg(i));
        setGeometryTwips(c.LbV[i], labels[i].left, labels[i].top, 945, 180);
        c.LbV[i]->setCaption(QString::fromUtf16(labels[i].caption));
    }

    c.CombCd = named(new ui::ComboBox(edit), QStringLiteral("CombCd"));
    setGeometryTwips(c.CombCd, 1260, 480, 3855, 300);
    // The finder is asked at the time of each query, so the combo box needs no copy of the groups
    // m_groupFinder searches.
    c.CombCd->setItemFinder([this](const QString &query) { return m_groupFinder.find(query); });
    c.btn_Srh = named(new CommandButton(edit), QStringLiteral("btn_Srh"));
    c.btn_Srh->setPicture(LibraryImages::lookupPicture());
    setGeometryTwips(c.btn_Srh, 5130, 510, 375, 300);

    // Box 0 takes the code and box 1 the name. The second ends at 1080 + 1740 = 2820, which leaves
    // 60 twips above the check box at 2880.
    const struct
    {
        double top, height;
        int maxLength;
    } fields[] = {{780, 270, kCodeMaxLength}, {1080, 1740, kTextMaxLength}};
    for (std::size_t i = 0; i < c.TxtEd.size(); ++i) {
        c.TxtEd[i] = named(new ui::TextBox(edit), QStringLiteral("TxtEd%1").arg(i));
        setGeometryTwips(c.TxtEd[i], 1260, fields[i].top, 3825, fields[i].height);
        c.TxtEd[i]->setMaxLength(fields[i].maxLength);
    }

    c.chkQuitAdd = named(new ui::CheckBox(edit), QStringLiteral("chkQuitAdd"));
    c.chkQuitAdd->setText(QStringLiteral("不参与多栏账汇总"));
    setGeometryTwips(c.chkQuitAdd, 1260, 2880, 4215, 375);
    // Hidden until onLoad shows it.
    c.chkQuitAdd->setVisible(false);

    c.BarFrame = named(new ui::Frame(edit), QStringLiteral("BarFrame"));
    // A first place only: ArrangeWindow moves the frame once the tab control has its final height.
    setGeometryTwips(c.BarFrame, 360, 3360, 4905, 585);
    createRecordBar();
}

void frmNivlo::connectControls()
{
    const NivloControls &c = m_controls;
    // Unsaved changes are settled first, and a false answer leaves the window open with nothing
    // confirmed. The whole handler runs inside reportingErrors because ConfirmChoice can throw,
    // and an exception must not leave a slot into Qt's event loop.
    connect(c.btnOk, &QPushButton::clicked, this, [this] {
        ui::reportingErrors([this] {
            if (settleUnsavedChanges())
                ConfirmChoice();
        });
    });
    // cancelChoice reports its own errors, as treeDoubleClicked does, so neither is wrapped here;
    // tabChanged is not wrapped inside and is therefore wrapped where it is connected.
    connect(c.btnCancel, &QPushButton::clicked, this, [this] { cancelChoice(); });
    connect(c.btnRefresh, &QPushButton::clicked, this, &frmNivlo::refreshList);
    connect(c.Tv, &ui::TreeView::dblClick, this, [this] { treeDoubleClicked(); });
    connect(c.STab, &ui::TabControl::clicked, this,
            [this](int previousTab) { ui::reportingErrors([&] { tabChanged(previousTab); }); });
    connect(c.btnPrint, &QPushButton::clicked, this, &frmNivlo::printListing);
    connectGroupLookup();
    connectUnsavedChangesCheck();
}

void frmNivlo::onLoad()
{
    setKeyPreview(true);
    SetCaptions();
    m_controls.chkQuitAdd->setVisible(true);
    ArrangeWindow();
    makeResizable();
    // Makes the next activation load the list; loading waits until then, so the window is arranged
    // before any rows are read.
    m_state.FirstActivate = true;
}

void frmNivlo::SetCaptions()
{
    const NivloControls &c = m_controls;
    // A font that cannot be set is passed over, so the captions below are still translated.
    ui::skippingErrors([this] { login::MMTS::SetFormFont(this); });
    DialogDesign::setTranslatedCaptions({
        {[this](const QString &text) { setWindowTitle(text); }, u"凭证摘要库"},
        {[&c](const QString &text) { c.btnPrint->setText(text); }, u"打印"},
        {[&c](const QString &text) { c.btnOk->setText(text); }, u"确定"},
        {[&c](const QString &text) { c.btnCancel->setText(text); }, u"取消"},
        {[&c](const QString &text) { c.btnRefresh->setText(text); }, u"刷新"},
        {[&c](const QString &text) { c.chkQuitAdd->setText(text); }, u"不参与多栏账汇总"},
        {[&c](const QString &text) { c.STab->setTabCaption(0, text); }, u"浏览"},
        {[&c](const QString &text) { c.STab->setTabCaption(1, text); }, u"编辑"},
        {[&c](const QString &text) { c.LbV[2]->setCaption(text); }, u"名称："},
        {[&c](const QString &text) { c.LbV[0]->setCaption(text); }, u"代码："},
        {[&c](const QString &text) { c.LbV[1]->setCaption(text); }, u"类别："},
        // Shown on hovering, and at once when typing goes past the limit.
        {[&c](const QString &text) { c.TxtEd[0]->setToolTip(text); }, u"代码最多 40 个字符"},
        {[&c](const QString &text) { c.TxtEd[1]->setToolTip(text); }, u"名称最多 80 个字符"},
    });
    setRecordBarCaptions();
    setSearchCaptions();
}

void frmNivlo::ArrangeWindow()
{
    const NivloControls &c = m_controls;
    c.STab->setCurrentTab(0);
    // The outer size comes first because the tab control's height is taken from it: 4675 - 550 =
    // 4125 twips, or 275 pixels at 15 twips to the pixel.
    setOuterSizeTwips(kArrangedWidth, kArrangedHeight);
    c.STab->resize(c.STab->width(), ui::pixelsFromTwipsY(outerHeightTwips() - kTabHeightMargin));
    PrepareRecordBar();
    const double frameHeight = ui::twipsFromPixelsY(kBarFramePixelHeight);
    // Measured from the tab control after its resize. At 15 twips to the pixel the frame is 45 *
    // 15 = 675 twips high, so in a tab control of 4125 its top is 4125 - 675 - 50 = 3400 and its
    // bottom 4075.
    setGeometryTwips(c.BarFrame, 0, ui::heightTwips(c.STab) - frameHeight - kBarFrameBottomGap,
                     ui::widthTwips(c.STab) - kBarFrameWidthMargin, frameHeight);
    hostRecordBar();
}

void frmNivlo::onActivate()
{
    const common::WaitCursor wait;
    if (m_state.FirstActivate) {
        // Without a list the window is unloaded, and the return keeps the record bar from being
        // activated on it. FirstActivate stays true, as no load has succeeded.
        if (!LoadExpList()) {
            unload();
            return;
        }
        // Cleared before the last pick is selected, so an activation arriving during that call
        // does not load the list a second time.
        m_state.FirstActivate = false;
        openWhereLeftOff();
    }
    activateRecordBar();
}

void frmNivlo::onUnload()
{
    // The size is taken while the window is still whole. The release comes last because it lets go
    // of this window's own shared instance, so no code that uses members should follow it.
    rememberSize();
    releaseLibraryDialogs();
}

// Takes the choice from the tree's selected node: its key gives the id, the id finds the row in
// ExpList, and the row goes to the caller through Retcol. OK and a double-click both end here, and
// a search result does too, since it is the selected node.
void frmNivlo::ConfirmChoice()
{
    // On the edit tab the choice is the explanation on screen, which the
    // tree's selection then follows; there is none while none is shown.
    if (m_controls.STab->currentTab() == 1 && !selectInTree(m_state.CurExpID))
        return;
    const ui::TreeView &tree = *m_controls.Tv;
    const int node = tree.selectedNode();
    // Node 0 means that nothing is selected. Like a group below, it leaves the window open and
    // Retcol untouched.
    if (node == 0)
        return;
    const QString key = tree.nodeKey(node);
    if (NodeKeys::isGroupKey(key))
        return;
    // On the browse tab this makes the picked explanation the current one; on the edit tab it is
    // already the current one.
    m_state.CurExpID = NodeKeys::idOfKey(key);
    const framework::RecordList &list = objectOf(m_state.ExpList, QStringLiteral("ExpList"));
    // Position 0, for an id that is not in the list, counts as false: Retcol is left as it was and
    // the window is still hidden.
    if (const qint32 position =
            positionOfId(list, QStringLiteral("FVoucherExpID"), m_state.CurExpID)) {
        const framework::RecordFieldsPtr row = list.Item(position);
        // Fetched before anything is returned, so a missing Retcol raises Error 91 with no part of
        // the result set and the window still open.
        framework::ReturnCollection &retcol = objectOf(m_state.Retcol, QStringLiteral("Retcol"));
        retcol.setReturned(true);
        retcol.setReturnValue(row->Value(QStringLiteral("FExplanation")));
        // The flag held so far goes in along with the row, so the new value can depend on both.
        m_state.VoucherCollect = collectFlagAfterPick(*row, m_state.VoucherCollect);
        retcol.setReturnObject(row);
    }
    hideForm();
}

// The list read again; on the edit tab the explanation shown is found again.
void frmNivlo::refreshList()
{
    // The current explanation is looked for only after a load that succeeded, since the search for
    // it needs the new list.
    if (LoadExpList())
        ui::reportingErrors([this] { findCurrentAgain(); });
}

void frmNivlo::cancelChoice()
{
    ui::reportingErrors([this] {
        // A false answer keeps the window open and leaves Retcol as it was.
        if (!settleUnsavedChanges())
            return;
        // Set explicitly, because Retcol may still say true from an earlier pick. If there is no
        // Retcol, the error is raised before the window is hidden.
        objectOf(m_state.Retcol, QStringLiteral("Retcol")).setReturned(false);
        hideForm();
    });
}

void frmNivlo::treeDoubleClicked()
{
    ui::reportingErrors([this] {
        const int node = m_controls.Tv->selectedNode();
        // A node with children is left to the tree, so a double-click there confirms nothing. A
        // group without explanations passes this test too, and ConfirmChoice turns it away by its
        // key.
        if (node != 0 && !m_controls.Tv->nodeHasChildren(node))
            ConfirmChoice();
    });
}

}  // namespace nivlo::dialogs
