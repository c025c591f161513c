// SPDX-License-Identifier: Apache-2.0
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/Recordset.h"
#include "nivlo/os/WaitPointer.h"
#include "nivlo/ui/CheckBox.h"
#include "nivlo/ui/ComboBox.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/Frame.h"
#include "nivlo/ui/Label.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeNodeModel.h"
#include "nivlo/ui/TreeView.h"
#include "nivlo/ui/Twips.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/support/LateBoundObject.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace nivlo;
using nivlo::automation::Variant;
using nivlo::testing::clickNode;
using nivlo::testing::doubleClickNode;
using nivlo::testing::expandGroup;
using nivlo::testing::whenShown;

namespace {

// Converts a design rectangle given in twips, 1440 to the inch, to pixels. Position and size are
// converted separately, so each is rounded by itself. Calls with a width and height of 0 use only
// the top left corner.
QRect twips(double left, double top, double width, double height)
{
    return QRect(ui::pixelsFromTwipsX(left), ui::pixelsFromTwipsY(top), ui::pixelsFromTwipsX(width),
                 ui::pixelsFromTwipsY(height));
}

// Nodes are numbered from 1, and a parent of 0 marks a node at the top level. The texts come in
// node order, so a comparison checks the order of the groups too.
QStringList topLevelTexts(const ui::TreeView &tree)
{
    QStringList texts;
    for (int node = 1; node <= tree.nodeCount(); ++node)
        if (tree.nodeParent(node) == 0)
            texts << tree.nodeText(node);
    return texts;
}

// Gives each test a host of its own, filled before the window can open. The sample holds three
// groups (ids 1 to 3) and three explanations: two in group 1, one in group 2 and none in group 3.
// The node counts in the tests start from these six.
class LibraryWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override { host.fillSampleLibrary(); }

    // Tests change its groups and explanations or make its services fail, then read what reached
    // its log and its reporter.
    nivlo::testing::LibraryHost host;
};

TEST_F(LibraryWindowFixture, opensArrangedAsDesigned)
{
    // The callback has to be registered before the picker is called, because that call returns
    // only once the window has closed. The callback must therefore close the window itself, here
    // with hideForm.
    whenShown([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        EXPECT_TRUE(window.keyPreview());
        EXPECT_FALSE(window.showInTaskbar());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("凭证摘要库"));
        // At 96 dpi a pixel is 15 twips, so the outer size may be off by one pixel of rounding.
        EXPECT_NEAR(window.outerWidthTwips(), 7890, 15);
        EXPECT_NEAR(window.outerHeightTwips(), 4675, 15);
        EXPECT_EQ(c.btnOk->geometry(), twips(6300, 360, 1125, 300));
        EXPECT_EQ(c.btnRefresh->geometry(), twips(6300, 3075, 1125, 300));
        EXPECT_TRUE(c.btnOk->isDefault());
        EXPECT_EQ(window.cancelButton(), c.btnCancel);
        EXPECT_EQ(c.STab->geometry().topLeft(), twips(180, 30, 0, 0).topLeft());
        // Worked out from the window's real outer height and not from 4675, so that the tolerance
        // allowed above does not carry over into this exact comparison.
        EXPECT_EQ(c.STab->height(), ui::pixelsFromTwipsY(window.outerHeightTwips() - 550));
        EXPECT_EQ(c.STab->currentTab(), 0);
        EXPECT_EQ(c.STab->tabCaption(1), QStringLiteral("编辑"));
        // The tree's own position is relative to its parent, so it is mapped to the tab control
        // before it is compared.
        EXPECT_EQ(c.Tv->mapTo(c.STab, QPoint()), twips(90, 390, 0, 0).topLeft());
        EXPECT_EQ(c.TxtEd[0]->maxLength(), 40);
        EXPECT_EQ(c.TxtEd[1]->maxLength(), 80);
        EXPECT_EQ(c.TxtEd[1]->geometry(), twips(1260, 1080, 3825, 1740));
        EXPECT_EQ(c.LbV[1]->text(), QStringLiteral("类别："));
        // The browse tab is in front, so the check box is not on the screen. isVisibleTo asks
        // whether it would show once its page does.
        EXPECT_TRUE(c.chkQuitAdd->isVisibleTo(c.STab->page(1)));
        EXPECT_EQ(c.chkQuitAdd->text(), QStringLiteral("不参与多栏账汇总"));
        // The toolbar frame spans the tab area at its bottom edge.
        const QRect frame = c.BarFrame->geometry();
        EXPECT_EQ(frame.height(), 45);
        EXPECT_EQ(frame.left(), 0);
        EXPECT_EQ(frame.width(), ui::pixelsFromTwipsX(ui::widthTwips(c.STab) - 30));
        // At 15 twips to the pixel, the height of 45 pixels is 675 twips. Taking off 675 and a
        // further 50 leaves a gap of 50 twips below the frame.
        EXPECT_EQ(frame.top(), ui::pixelsFromTwipsY(ui::heightTwips(c.STab) - 675 - 50));
        // Only a position above 0 counts as found.
        for (const char *image : {"Close", "Open", "DW", "BM", "GR", "Item"})
            EXPECT_GT(c.ImageList1->indexOf(QString::fromLatin1(image)), 0) << image;
        // findChild looks through all levels below the window, so this checks the object names and
        // not where the controls sit.
        for (const char *name : {"btnPrint", "btn_Srh", "CombCd", "LbV0", "LbV2", "TxtEd0"})
            EXPECT_TRUE(window.findChild<QWidget *>(QString::fromLatin1(name))) << name;
        window.hideForm();
    });
    component::gvch::PickExpText();
}

// A node's key is a letter and the record's id: K for a group, C for an explanation. Explanation
// 11 is C11, and its text joins its number and its wording, "02 - 报销差旅费".
TEST_F(LibraryWindowFixture, showsGroupsAndTheirExplanationsCollapsed)
{
    whenShown([](dialogs::frmNivlo &window) {
        const ui::TreeView &tree = *window.controls().Tv;
        EXPECT_TRUE(tree.isVisible());
        EXPECT_EQ(topLevelTexts(tree),
                  (QStringList{QStringLiteral("差旅费"), QStringLiteral("办公费"),
                               QStringLiteral("空类别")}));
        const int explanation = tree.findNode(QStringLiteral("C11"));
        EXPECT_EQ(tree.nodeText(explanation), QStringLiteral("02 - 报销差旅费"));
        EXPECT_EQ(tree.nodeKey(tree.nodeParent(explanation)), QStringLiteral("K1"));
        EXPECT_EQ(tree.nodeChildCount(tree.findNode(QStringLiteral("K1"))), 2);
        EXPECT_FALSE(tree.nodeHasChildren(tree.findNode(QStringLiteral("K3"))));
        for (const char *group : {"K1", "K2", "K3"})
            EXPECT_FALSE(tree.isNodeExpanded(tree.findNode(QString::fromLatin1(group))));
        // The tree holds the focus from the start, so the keyboard works in it without a click.
        EXPECT_EQ(QApplication::focusWidget(), &tree);
        window.hideForm();
    });
    component::gvch::PickExpText();
}

TEST_F(LibraryWindowFixture, callsTheDataServiceWithThePropertyStringUnderTheHourglass)
{
    // This handler runs in the middle of the load, the moment at which the wait pointer has to be
    // showing. It replaces the sample's answer with a recordset that has no rows, which still lets
    // the window open.
    host.expInfo.on(QStringLiteral("GetList"), [](automation::Args &) {
        EXPECT_TRUE(os::isWaitPointerShown());
        return Variant(std::make_shared<framework::MemoryRecordset>(QStringList{}));
    });
    whenShown([](dialogs::frmNivlo &window) { window.hideForm(); });
    component::gvch::PickExpText();
    const auto groups =
        host.log->of(QStringLiteral("GetList"), framework::HostNames::kExpGroupInfo);
    ASSERT_EQ(groups.size(), 1u);
    // The group list is asked for with the property string alone, so one argument too many would
    // fail here as well.
    EXPECT_EQ(groups[0].args, (std::vector<Variant>{host.propsString}));
    const auto explanations =
        host.log->of(QStringLiteral("GetList"), framework::HostNames::kExpInfo);
    ASSERT_EQ(explanations.size(), 1u);
    ASSERT_EQ(explanations[0].argCount(), 3);
    EXPECT_EQ(explanations[0].args[0].toString(), host.propsString);
    // The second argument is left out, which is not the same as passing an empty or a Null value.
    EXPECT_TRUE(explanations[0].args[1].isMissing());
    EXPECT_EQ(explanations[0].args[2].toString(), QStringLiteral("FGroupID,FNumber"));
    // The pointer must be back to normal once the picker has returned.
    EXPECT_FALSE(os::isWaitPointerShown());
}

// The three double clicks build on each other: K3 has nothing to open or take, K2 opens and so
// brings C20 into view, and C20 is taken. The last one closes the window, so no hideForm is
// needed.
TEST_F(LibraryWindowFixture, doubleClickConfirmsExplanationsAndIgnoresGroups)
{
    whenShown([](dialogs::frmNivlo &window) {
        ui::TreeView &tree = *window.controls().Tv;
        doubleClickNode(tree, QStringLiteral("K3"));
        EXPECT_TRUE(window.isVisible()) << "a group without explanations was taken";
        doubleClickNode(tree, QStringLiteral("K2"));
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(tree.isNodeExpanded(tree.findNode(QStringLiteral("K2"))));
        doubleClickNode(tree, QStringLiteral("C20"));
    });
    EXPECT_EQ(component::gvch::PickExpText(), QStringLiteral("购买办公用品"));
}

TEST_F(LibraryWindowFixture, okWithoutAnExplanationSelectedKeepsTheWindowOpen)
{
    whenShown([this](dialogs::frmNivlo &window) {
        ui::TreeView &tree = *window.controls().Tv;
        // Clears the current node, so that OK is first tried with nothing selected and then,
        // through Return, with a group selected.
        tree.setCurrentIndex({});
        QTest::mouseClick(window.controls().btnOk, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        clickNode(tree, QStringLiteral("K1"));
        QTest::keyClick(&tree, Qt::Key_Return);
        EXPECT_TRUE(window.isVisible());
        // The refusal is silent: neither an error nor a message may reach the user.
        EXPECT_TRUE(host.reporter->errors.empty());
        EXPECT_TRUE(host.reporter->messages.isEmpty());
        // Escape closes the window without confirming, which the caller sees as Returned() being
        // false.
        QTest::keyClick(&tree, Qt::Key_Escape);
    });
    const framework::ReturnCollectionPtr result = component::gvch::PickExpObject();
    EXPECT_FALSE(result->Returned());
}

TEST_F(LibraryWindowFixture, anEmptyLibraryShowsAnEmptyTree)
{
    // The lists are emptied before the window opens, so its first load already finds nothing.
    host.groups.clear();
    host.explanations.clear();
    whenShown([](dialogs::frmNivlo &window) {
        ui::TreeView &tree = *window.controls().Tv;
        EXPECT_TRUE(tree.isVisible());
        EXPECT_EQ(tree.nodeCount(), 0);
        // A tree view gets its mouse events through its viewport. There is no node under this
        // double click, and it must neither fail nor close the window.
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton);
        QTest::mouseClick(window.controls().btnOk, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        QTest::mouseClick(window.controls().btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(component::gvch::PickExpObject()->Returned());
    EXPECT_TRUE(host.reporter->errors.empty());
}

// A host timer may ask for the picker while it shows: that opening is
// refused with an error to its caller, and the first one goes on.
TEST_F(LibraryWindowFixture, aSecondOpeningWhileThePickerShowsIsRefused)
{
    whenShown([](dialogs::frmNivlo &window) {
        // The calls are wrapped in functions so that they run inside the callback, while the first
        // window is still open.
        const std::pair<const char *, std::function<void()>> openings[] = {
            {"gvch.PickExpText", [] { component::gvch::PickExpText(); }},
            {"gvch.PickExpObject", [] { component::gvch::PickExpObject(); }},
        };
        for (const auto &[source, open] : openings) {
            try {
                open();
                // Reached only if the call returned without raising.
                ADD_FAILURE() << source << " opened a second time";
            } catch (const automation::Error &error) {
                // The refusal goes to the caller as an exception. The check after the picker
                // returns confirms that the reporter got nothing.
                EXPECT_EQ(error.number(), component::gvch::kLibraryAlreadyOpen);
                EXPECT_EQ(error.source(), QString::fromLatin1(source));
                EXPECT_EQ(error.description(), QStringLiteral("凭证摘要库已经打开，不能再次打开!"));
            }
        }
        // The first window must still work after both refusals, so an explanation is chosen in it
        // and its text has to come back.
        ui::TreeView &tree = *window.controls().Tv;
        expandGroup(tree, QStringLiteral("K1"));
        clickNode(tree, QStringLiteral("C11"));
        QTest::mouseClick(window.controls().btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(component::gvch::PickExpText(), QStringLiteral("报销差旅费"));
    EXPECT_TRUE(host.reporter->errors.empty());
}

TEST_F(LibraryWindowFixture, anotherUsersNewGroupAndAGrouplessExplanationKeepTheTreeWhole)
{
    whenShown([this](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        const ui::TreeView &tree = *c.Tv;
        // Added meanwhile by another user: a group with an explanation in
        // it, and an explanation of a group no list holds.
        host.groups.push_back({4, QStringLiteral("新类别")});
        // Group 4 exists by the time of the refresh, so explanation 40 belongs under it.
        // Explanation 30 names group 9, which does not exist.
        host.explanations.push_back(
            {40, QStringLiteral("01"), QStringLiteral("新类别的摘要"), 4, qint16(0)});
        host.explanations.push_back(
            {30, QStringLiteral("09"), QStringLiteral("无类别"), 9, qint16(0)});
        QTest::mouseClick(c.btnRefresh, Qt::LeftButton);
        EXPECT_TRUE(tree.isVisible());
        // Six sample nodes, one new group and two new explanations make 9.
        EXPECT_EQ(tree.nodeCount(), 9);
        EXPECT_EQ(tree.nodeParent(tree.findNode(QStringLiteral("C40"))),
                  tree.findNode(QStringLiteral("K4")));
        // With no group to hang under, the explanation goes to the top level and is not dropped.
        EXPECT_EQ(tree.nodeParent(tree.findNode(QStringLiteral("C30"))), 0);
        // Four entries show that the refresh reloads the group box as well as the tree.
        EXPECT_EQ(c.CombCd->count(), 4);
        EXPECT_TRUE(host.reporter->errors.empty());
        window.hideForm();
    });
    component::gvch::PickExpText();
}

// A failed group list does not stop the load: the explanations are still fetched, and the window
// stays open with its tree hidden and its group box empty.
TEST_F(LibraryWindowFixture, aFailingGroupListIsReportedAndTheTreeStaysHidden)
{
    host.groupInfo.fails(QStringLiteral("GetList"), 3704, QStringLiteral("no connection"));
    whenShown([this](dialogs::frmNivlo &window) {
        EXPECT_FALSE(window.controls().Tv->isVisible());
        EXPECT_EQ(window.controls().CombCd->count(), 0);
        EXPECT_TRUE(window.state().ExpList) << "the explanations were loaded all the same";
        // One failure gives two reports, and their order counts: first the service's own 3704,
        // then 91. The size is asserted first because the next lines index into the list.
        ASSERT_EQ(host.reporter->errors.size(), 2u);
        EXPECT_EQ(host.reporter->errors[0].number(), 3704);
        EXPECT_EQ(host.reporter->errors[1].number(), 91);
        window.hideForm();
    });
    component::gvch::PickExpText();
}

// Unlike a failed group list, a failed first explanation list closes the window. No callback is
// registered, since the window goes away by itself.
TEST_F(LibraryWindowFixture, aFailingFirstExplanationListClosesTheWindowUnconfirmed)
{
    struct Case
    {
        const char *name;
        // Runs on a filled host before the picker opens, so the sample data is in place and only
        // the one service is broken.
        std::function<void(nivlo::testing::LibraryHost &)> breakIt;
        qint32 number;
    };
    // The load can break at three points: the call fails, the component cannot be created, or the
    // answer is no recordset. The 3704 is the number the service raised, passed on unchanged.
    const Case cases[] = {
        {"GetList fails",
         [](nivlo::testing::LibraryHost &h) {
             h.expInfo.fails(QStringLiteral("GetList"), 3704, QStringLiteral("gone"));
         },
         3704},
        {"no component", [](nivlo::testing::LibraryHost &h) { h.expInfo.failCreation(); }, 429},
        {"not a recordset",
         [](nivlo::testing::LibraryHost &h) {
             h.expInfo.returns(QStringLiteral("GetList"), QStringLiteral("rows"));
         },
         424},
    };
    for (const Case &c : cases) {
        // Hides the fixture's host inside the loop. A new one for each case starts with no
        // reported errors, so the count of 1 below holds for every case.
        nivlo::testing::LibraryHost host;
        host.fillSampleLibrary();
        c.breakIt(host);
        const framework::ReturnCollectionPtr result = component::gvch::PickExpObject();
        EXPECT_FALSE(result->Returned()) << c.name;
        ASSERT_EQ(host.reporter->errors.size(), 1u) << c.name;
        EXPECT_EQ(host.reporter->errors[0].number(), c.number) << c.name;
        // This opens the picker again and meets the same failure, so the error count is checked
        // before it. The text form has no Returned flag and gives an empty string.
        EXPECT_EQ(component::gvch::PickExpText(), QString()) << c.name;
    }
}

// Two refreshes in one window: the first brings in a new row, the second fails and must leave both
// the tree and the loaded list as the first one left them.
TEST_F(LibraryWindowFixture, refreshRebuildsFromFreshDataOrKeepsTheTreeWhenItFails)
{
    whenShown([this](dialogs::frmNivlo &window) {
        ui::TreeView &tree = *window.controls().Tv;
        host.explanations.push_back(
            {21, QStringLiteral("02"), QStringLiteral("打印纸"), 2, qint16(0)});
        QTest::mouseClick(window.controls().btnRefresh, Qt::LeftButton);
        EXPECT_EQ(tree.nodeText(tree.findNode(QStringLiteral("C21"))),
                  QStringLiteral("02 - 打印纸"));
        // Three sample explanations and the one just added.
        EXPECT_EQ(window.state().ExpList->Count(), 4);

        host.expInfo.fails(QStringLiteral("GetList"), 3704, QStringLiteral("gone"));
        QTest::mouseClick(window.controls().btnRefresh, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(tree.isVisible());
        // Still the three groups and four explanations of the refresh that worked.
        EXPECT_EQ(tree.nodeCount(), 7);
        EXPECT_EQ(window.state().ExpList->Count(), 4);
        ASSERT_EQ(host.reporter->errors.size(), 1u);
        // Choosing from the kept tree shows that it is still usable: the row added by the first
        // refresh must be returned after the second has failed.
        expandGroup(tree, QStringLiteral("K2"));
        clickNode(tree, QStringLiteral("C21"));
        QTest::keyClick(&tree, Qt::Key_Return);
    });
    EXPECT_EQ(component::gvch::PickExpText(), QStringLiteral("打印纸"));
}

TEST_F(LibraryWindowFixture, laterActivationsLoadNothing)
{
    whenShown([this](dialogs::frmNivlo &window) {
        QWidget other;
        other.show();
        other.activateWindow();
        // Activation arrives through the event loop, so each change of window is waited for.
        // Without the waits the count could be read before the second activation had taken place.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // One call for the groups and one for the explanations, both from the first activation.
        EXPECT_EQ(host.log->count(QStringLiteral("GetList")), 2);
        window.hideForm();
    });
    component::gvch::PickExpText();
}

TEST_F(LibraryWindowFixture, reloadingGroupsKeepsTheSelectedGroupByName)
{
    whenShown([this](dialogs::frmNivlo &window) {
        ui::ComboBox &combo = *window.controls().CombCd;
        EXPECT_EQ(combo.count(), 3);
        // Each entry carries its group's id, so the entry at index 1 is group 2.
        EXPECT_EQ(combo.itemData(1), 2);
        combo.setListIndex(1);
        // The selected group keeps both its name and its id here, while the group before it is
        // replaced.
        host.groups = {{4, QStringLiteral("新类别")}, {2, QStringLiteral("办公费")}};
        window.LoadGroups();
        EXPECT_EQ(combo.text(), QStringLiteral("办公费"));
        EXPECT_EQ(combo.itemData(combo.listIndex()), 2);
        // Id 2 remains but its name changes, and the selection is lost. This shows that the group
        // is found again by name and not by id.
        host.groups = {{2, QStringLiteral("办公用品")}};
        window.LoadGroups();
        EXPECT_EQ(combo.listIndex(), -1);
        // LoadGroups refills the group box only. The tree keeps its three old groups and three
        // explanations.
        EXPECT_EQ(window.controls().Tv->nodeCount(), 6) << "the tree waits for the next list";
        window.hideForm();
    });
    component::gvch::PickExpText();
}

TEST(ListFromRecordset, readsEveryFieldOfEveryRowEarlyOrLateBound)
{
    // Makes a new recordset at each call, so the two sources do not share one and reading the
    // first cannot affect the second.
    const auto recordset = [] {
        auto rows = std::make_shared<framework::MemoryRecordset>(
            QStringList{QStringLiteral("FVoucherExpID"), QStringLiteral("FExplanation")});
        rows->addRow({qint32(10), QStringLiteral("出差补助")});
        rows->addRow({qint32(11), Variant::null()});
        return rows;
    };
    Variant early(recordset());
    // The same rows behind a late-bound wrapper, so the reader cannot rely on being handed the
    // recordset class itself.
    Variant late(std::make_shared<nivlo::testing::LateBoundObject>(recordset()));
    Variant empty(std::make_shared<framework::MemoryRecordset>(QStringList{}));
    for (Variant *source : {&early, &late}) {
        const framework::RecordListPtr list = dialogs::frmNivlo::ListFromRecordset(*source);
        ASSERT_EQ(list->Count(), 2);
        // Items count from 1, and the lower-case name shows that fields are found whatever the
        // case of their letters.
        EXPECT_EQ(list->Item(1)->Value(QStringLiteral("fexplanation")).toString(),
                  QStringLiteral("出差补助"));
        EXPECT_EQ(list->Item(2)->Value(QStringLiteral("FVoucherExpID")).toInt32(), 11);
        // A Null field stays Null in the list and does not turn into an empty text.
        EXPECT_TRUE(list->Item(2)->Value(QStringLiteral("FExplanation")).isNull());
    }
    // No rows give an empty list and not a null pointer, so a caller can ask for its count.
    EXPECT_EQ(dialogs::frmNivlo::ListFromRecordset(empty)->Count(), 0);
}

}  // namespace
