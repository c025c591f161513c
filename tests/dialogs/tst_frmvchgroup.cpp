// SPDX-License-Identifier: Apache-2.0
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/dialogs/SharedDialogs.h"
#include "nivlo/dialogs/frmVchGroup.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/os/ScreenMetrics.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/ComboBox.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/Frame.h"
#include "nivlo/ui/Label.h"
#include "nivlo/ui/MessageBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeView.h"
#include "nivlo/ui/Twips.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/support/QtPrinters.h"
#include "nivlo/recordbar/RecordBarDesign.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace nivlo;
using nivlo::automation::Args;
using nivlo::automation::Variant;
using nivlo::testing::clickNode;
using nivlo::testing::FakeComponent;
using nivlo::testing::whenGroupDialogShown;

namespace {

// The group dialog over the sample library, with the group update component
// of the data service answering Create with the id 7.
class GroupDialog : public ::testing::Test
{
protected:
    // Create answers 7 but adds nothing to the host's list. A test that wants the saved group to
    // be found by the reload must put id 7 into host.groups itself.
    GroupDialog()
    {
        host.fillSampleLibrary();
        update.on(QStringLiteral("Create"), [](Args &) { return Variant(qint32(7)); });
    }
    // The dialog is kept in a shared holder that outlives a test, so it is released here to give
    // the next test a new one. The destructor body runs before the members are destroyed, so host
    // and update still exist at that point.
    ~GroupDialog() override { dialogs::groupDialog().release(); }

    // The steps are queued first, because showModal does not return until the dialog is hidden. A
    // failed ASSERT in the steps returns from the steps alone, so hideForm still runs and the test
    // cannot hang. Hiding keeps the dialog in its holder: a second call in the same test meets it
    // as it was left unless it is released in between.
    void inDialog(std::function<void(dialogs::frmVchGroup &)> steps)
    {
        whenGroupDialogShown([&steps](dialogs::frmVchGroup &dialog) {
            steps(dialog);
            dialog.hideForm();
        });
        dialogs::groupDialog().get()->showModal();
    }

    // Selects the group in the tree (none for an empty key) and goes to the
    // edit tab by mouse.
    static void editGroup(dialogs::frmVchGroup &dialog, const QString &groupKey)
    {
        const dialogs::VchGroupControls &c = dialog.controls();
        if (!groupKey.isEmpty())
            clickNode(*c.Tv, groupKey);
        // QTest delivers a click to the widget it is given, not to the one under the point. So the
        // child under the centre of the header is looked up and the point is mapped into that
        // child's coordinates.
        const QPoint header = c.STab->tabRect(1).center();
        QWidget *tabBar = c.STab->childAt(header);
        QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->mapFrom(c.STab, header));
        // An ASSERT in a helper leaves the helper alone; the calling test goes on after a failure
        // here.
        ASSERT_EQ(c.STab->currentTab(), 1);
    }

    static void press(dialogs::frmVchGroup &dialog,
                      Qt::Key key,
                      Qt::KeyboardModifiers modifiers = {})
    {
        // The focus is read at each call, so a key sent after a tab switch goes to the control
        // that has the focus by then. With no focus at all the dialog itself receives the key.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, key,
                        modifiers);
    }

    static toolbar::Tool &bandTool(const dialogs::frmVchGroup &dialog, const QString &key)
    {
        return dialog.controls().Bar->band(recordbar::kToolBandKey).tool(key);
    }

    static void clickTool(const dialogs::frmVchGroup &dialog, const QString &key)
    {
        // The button's object name is the tool key. This goes through the real button, while
        // bandTool reads the tool's state from the band.
        QTest::mouseClick(dialog.controls().Bar->findChild<QToolButton *>(key), Qt::LeftButton);
    }

    static QStringList enabledTools(const dialogs::frmVchGroup &dialog)
    {
        // The keys come in band order, so callers compare against a list in that order, for
        // example madd before medit before mdel.
        QStringList keys;
        const toolbar::Band &band = dialog.controls().Bar->band(recordbar::kToolBandKey);
        for (qint32 t = 0; t < band.toolCount(); ++t) {
            if (band.toolAt(t).isEnabled())
                keys << band.toolAt(t).key();
        }
        return keys;
    }

    // Must stay declared before update, whose constructor takes host.log. Sharing that log lets a
    // test count the calls to update through host.log.
    nivlo::testing::LibraryHost host;
    FakeComponent update{framework::HostNames::kExpGroupUpdate, host.log};
};

TEST_F(GroupDialog, opensAtTheRightEdgeWithTheGroupsAndTheToolBandHidden)
{
    inDialog([](dialogs::frmVchGroup &dialog) {
        const dialogs::VchGroupControls &c = dialog.controls();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("摘要类别"));
        // The outer size is a whole number of pixels, and at 96 dpi one pixel is 15 twips (1440 /
        // 96). 6855 twips are exactly 457 pixels, but 4100 are 273.3, so a height of 273 pixels
        // reads back as 4095. The tolerance of one pixel allows for that.
        EXPECT_NEAR(dialog.outerWidthTwips(), 6855, 15);
        EXPECT_NEAR(dialog.outerHeightTwips(), 4100, 15);
        // The expected place is worked out from the measured outer size, not from the nominal one:
        // flush with the right edge of the screen and 400 twips above its bottom.
        EXPECT_EQ(dialog.pos(),
                  QPoint(ui::pixelsFromTwipsX(os::screenWidthTwips() - dialog.outerWidthTwips()),
                         ui::pixelsFromTwipsY(os::screenHeightTwips() - dialog.outerHeightTwips() -
                                              400)));
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(
            dialog.frameGeometry()))
            << "inside the screen";
        EXPECT_TRUE(dialog.keyPreview());
        EXPECT_EQ(c.Tv->nodeCount(), 3);
        // Nodes count from 1, and a key is the letter K followed by the group id. Here the second
        // node and the id 2 happen to agree.
        EXPECT_EQ(c.Tv->nodeKey(2), QStringLiteral("K2"));
        EXPECT_EQ(c.Tv->nodeText(2), QStringLiteral("办公费"));
        // The frame centred across the tab control, 362 x 45 pixels.
        EXPECT_EQ(c.BarFrame->geometry().size(), QSize(362, 45));
        // 5430 twips are the 362 pixels of the frame at 15 twips each, so half of the remaining
        // width lies to its left.
        EXPECT_EQ(c.BarFrame->geometry().left(),
                  ui::pixelsFromTwipsX((ui::widthTwips(c.STab) - 5430) / 2));
        EXPECT_EQ(c.Bar->parentWidget(), c.BarFrame);
        EXPECT_FALSE(c.Bar->band(recordbar::kToolBandKey).isVisible());

        // Escape on the browse tab must leave the dialog open.
        press(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
    });
}

TEST_F(GroupDialog, theEditTabShowsTheSelectedGroupAndCtrlNMovesOn)
{
    inDialog([](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K2"));
        const dialogs::VchGroupControls &c = dialog.controls();
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("办公费"));
        EXPECT_FALSE(c.TxtED->isEnabled());
        EXPECT_FALSE(bandTool(dialog, QStringLiteral("msave")).isEnabled());

        // Ctrl+N moves from the group 2 to the group 3 without a click in the tree, so both the
        // box and CurGroupID have to follow.
        press(dialog, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("空类别"));
        EXPECT_EQ(dialog.state().CurGroupID, 3);
    });
}

TEST_F(GroupDialog, addingSavesTheTrimmedNameAndMakesItCurrent)
{
    inDialog([this](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K1"));
        const dialogs::VchGroupControls &c = dialog.controls();
        QTest::mouseClick(c.Bar->findChild<QToolButton *>(QStringLiteral("madd")), Qt::LeftButton);
        EXPECT_TRUE(c.TxtED->isEnabled());
        EXPECT_EQ(c.TxtED->text(), QString());
        // The save reads the list again, so the group that Create is about to report as 7 must be
        // in the list before Ctrl+S is pressed. Without it the reload could not find the new
        // current group.
        host.groups.push_back({7, QStringLiteral("Fuel")});
        QTest::keyClicks(c.TxtED, QStringLiteral("  Fuel  "));
        press(dialog, Qt::Key_S, Qt::ControlModifier);

        const auto created = host.log->of(QStringLiteral("Create"));
        ASSERT_EQ(created.size(), 1u);
        // One flag for each argument: the first is passed by value, the record by reference.
        EXPECT_EQ(created[0].byRef, (std::vector<bool>{false, true}));
        const auto record = created[0].args[1].toObjectOf<framework::RecordFields>();
        // The record holds the name without the two spaces typed on either side.
        EXPECT_EQ(record->Value(QStringLiteral("FName")).toString(), QStringLiteral("Fuel"));
        EXPECT_EQ(dialog.state().CurGroupID, 7);
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("Fuel"));
        EXPECT_FALSE(c.TxtED->isEnabled());
        // Three sample groups and the new one, which shows that the tree was filled again after
        // the save.
        EXPECT_EQ(c.Tv->nodeCount(), 4);
        EXPECT_FALSE(bandTool(dialog, QStringLiteral("msave")).isEnabled());
    });
}

// The group saved, but reading the list again failed: that error is
// reported and the box shows the name as saved.
TEST_F(GroupDialog, aSaveWhoseReloadFailsReportsItAndKeepsTheSavedNameShown)
{
    inDialog([this](dialogs::frmVchGroup &dialog) {
        const dialogs::VchGroupControls &c = dialog.controls();
        editGroup(dialog, QStringLiteral("K2"));
        press(dialog, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(c.TxtED, QStringLiteral(" Fuel "));
        // Set after the dialog has loaded its list, so the opening succeeds and the first read to
        // fail is the one that follows the save.
        host.groupInfo.fails(QStringLiteral("GetList"), 3, QStringLiteral("读不到摘要库"));
        press(dialog, Qt::Key_S, Qt::ControlModifier);

        ASSERT_EQ(host.reporter->errors.size(), 1u);
        EXPECT_EQ(host.reporter->errors[0].description(), QStringLiteral("读不到摘要库"));
        // The id from Create is taken over although no list containing it could be read. The box
        // shows "Fuel", the trimmed form of the typed " Fuel ".
        EXPECT_EQ(dialog.state().CurGroupID, 7);
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("Fuel"));
        EXPECT_FALSE(c.TxtED->isEnabled());
    });
    // Counted after the dialog has closed, so a second Create on the way out would show here too.
    EXPECT_EQ(host.log->count(QStringLiteral("Create")), 1);
}

TEST_F(GroupDialog, renamingSendsTheIdAsArgumentAndInTheRecord)
{
    inDialog([this](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K2"));
        const dialogs::VchGroupControls &c = dialog.controls();
        press(dialog, Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(c.TxtED->isEnabled());
        c.TxtED->setText(QStringLiteral("办公用品"));
        press(dialog, Qt::Key_S, Qt::ControlModifier);

        const auto updated = host.log->of(QStringLiteral("Update"));
        ASSERT_EQ(updated.size(), 1u);
        // The id and the record both go by reference. For the id this matters because the
        // component may write another one back, as the next test has it do.
        EXPECT_EQ(updated[0].byRef, (std::vector<bool>{false, true, true}));
        EXPECT_EQ(updated[0].args[1].toInt32(), 2);
        const auto record = updated[0].args[2].toObjectOf<framework::RecordFields>();
        // The same id 2 must stand in the record as well as in the argument.
        EXPECT_EQ(record->Value(QStringLiteral("FgroupID")).toInt32(), 2);
        EXPECT_EQ(record->Value(QStringLiteral("FName")).toString(), QStringLiteral("办公用品"));
    });
}

TEST_F(GroupDialog, theIdThatUpdateWritesBackBecomesTheCurrentGroup)
{
    update.on(QStringLiteral("Update"), [](Args &args) {
        // Writes 3 over the id 2 that the dialog passed. As the argument is a reference, the
        // dialog sees the change when the call returns.
        args[1].assign(qint32(3));
        return Variant(qint32(1));
    });
    inDialog([](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K2"));
        press(dialog, Qt::Key_E, Qt::ControlModifier);
        dialog.controls().TxtED->setText(QStringLiteral("办公用品"));
        press(dialog, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(dialog.state().CurGroupID, 3);
        // The name comes from the list read again after the save, where the id 3 is still 空类别. The
        // typed name is not shown, because it was entered for the group 2.
        EXPECT_EQ(dialog.controls().TxtED->text(), QStringLiteral("空类别"));
    });
}

TEST_F(GroupDialog, aBlankNameIsDroppedWithoutAMessage)
{
    inDialog([this](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K1"));
        press(dialog, Qt::Key_A, Qt::ControlModifier);
        // Three spaces trim to an empty name. The save then ends the add as a cancel would: no
        // Create, the caption of madd back to 新增 and the box locked.
        QTest::keyClicks(dialog.controls().TxtED, QStringLiteral("   "));
        press(dialog, Qt::Key_S, Qt::ControlModifier);

        EXPECT_EQ(host.log->count(QStringLiteral("Create")), 0);
        EXPECT_TRUE(host.reporter->messages.isEmpty());
        EXPECT_EQ(bandTool(dialog, QStringLiteral("madd")).caption(), QStringLiteral("新增"));
        EXPECT_FALSE(dialog.controls().TxtED->isEnabled());
    });
}

TEST_F(GroupDialog, deletingAsksFirstAndShowsTheGroupBefore)
{
    inDialog([this](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K2"));
        {
            // The inner block ends this set of answers before the next one is installed, so each
            // Ctrl+D meets its own answer.
            ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Cancel});
            press(dialog, Qt::Key_D, Qt::ControlModifier);
            ASSERT_EQ(answers.asked().size(), 1u);
            EXPECT_EQ(answers.asked()[0].defaultAnswer, ui::MessageAnswer::Cancel);
        }
        EXPECT_EQ(host.log->count(QStringLiteral("Delete")), 0);

        ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
        // Nothing in the test takes the group out of the host's list when Delete is called, so the
        // test removes the group 2 beforehand. The reload after the delete then finds the groups 1
        // and 3.
        host.groups.erase(host.groups.begin() + 1);
        press(dialog, Qt::Key_D, Qt::ControlModifier);
        const auto deleted = host.log->of(QStringLiteral("Delete"));
        ASSERT_EQ(deleted.size(), 1u);
        EXPECT_EQ(deleted[0].args[1].toInt32(), 2);
        // Of the remaining groups 1 and 3, the one before the deleted position becomes current,
        // not the one that moved up into it.
        EXPECT_EQ(dialog.state().CurGroupID, 1);
        EXPECT_EQ(dialog.controls().TxtED->text(), QStringLiteral("差旅费"));
    });
}

TEST_F(GroupDialog, deletingTheFirstGroupLeavesNoneCurrent)
{
    inDialog([this](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K1"));
        ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
        host.groups.erase(host.groups.begin());
        press(dialog, Qt::Key_D, Qt::ControlModifier);
        // The groups 2 and 3 are still in the list, but none stands before the first position. The
        // dialog therefore falls back to id 0, index 0 and an empty box instead of showing the
        // group 2.
        EXPECT_EQ(dialog.state().CurGroupID, 0);
        EXPECT_EQ(dialog.state().CurIndex, 0);
        EXPECT_EQ(dialog.controls().TxtED->text(), QString());
    });
}

TEST_F(GroupDialog, enterWhileTypingSavesAndThenHidesTheDialog)
{
    // Queued without inDialog, whose closing hideForm would end the showing anyway. Here the
    // second Enter has to do it, or showModal would not return.
    whenGroupDialogShown([this](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K1"));
        press(dialog, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.controls().TxtED, QStringLiteral("typed"));
        // The first Enter saves the typed name, locks the box and leaves the dialog open. The
        // second finds nothing left to save and hides it.
        press(dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(host.log->count(QStringLiteral("Create")), 1);
        EXPECT_FALSE(dialog.controls().TxtED->isEnabled());
        press(dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    dialogs::groupDialog().get()->showModal();
    EXPECT_EQ(host.log->count(QStringLiteral("Create")), 1);
    // Shown again, the dialog is as it was left: no list load but the first
    // and the save's.
    whenGroupDialogShown([](dialogs::frmVchGroup &dialog) {
        EXPECT_EQ(dialog.controls().STab->currentTab(), 1);
        dialog.hideForm();
    });
    dialogs::groupDialog().get()->showModal();
    // The count is limited to the group list component, so a GetList of another component in the
    // same log does not disturb it.
    EXPECT_EQ(host.log->count(QStringLiteral("GetList"), framework::HostNames::kExpGroupInfo), 2);
}

// OK, Cancel, the close box and the browse tab ask before a typed name is
// dropped: going back keeps it open as typed, discarding drops it and leaves.
TEST_F(GroupDialog, leavingATypedNameAsksToSaveDiscardOrGoBack)
{
    const auto clickBrowseTab = [](dialogs::frmVchGroup &dialog) {
        const ui::TabControl &tabs = *dialog.controls().STab;
        const QPoint header = tabs.tabRect(0).center();
        QWidget *bar = tabs.childAt(header);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->mapFrom(&tabs, header));
    };
    // Each entry is one way out of the dialog, run twice per round: first answered with going
    // back, then with discarding.
    const std::pair<const char *, std::function<void(dialogs::frmVchGroup &)>> leaves[] = {
        {"ok",
         [](dialogs::frmVchGroup &d) { QTest::mouseClick(d.controls().btnOk, Qt::LeftButton); }},
        {"cancel",
         [](dialogs::frmVchGroup &d) {
             QTest::mouseClick(d.controls().btnCancel, Qt::LeftButton);
         }},
        {"closeBox", [](dialogs::frmVchGroup &d) { d.close(); }},
        {"browseTab", clickBrowseTab},
    };
    for (const auto &[name, leave] : leaves) {
        SCOPED_TRACE(name);
        // The answers are used in order, one for each question. They are declared outside the
        // dialog steps so that the number of questions can be checked after the dialog has closed:
        // exactly two, so the hideForm at the end of inDialog asks nothing.
        ui::ScopedMessageBoxAnswers answers(
            {ui::MessageAnswer::Cancel, ui::MessageAnswer::Discard});
        inDialog([&leave](dialogs::frmVchGroup &dialog) {
            const dialogs::VchGroupControls &c = dialog.controls();
            editGroup(dialog, QStringLiteral("K2"));
            press(dialog, Qt::Key_E, Qt::ControlModifier);
            c.TxtED->setText(QStringLiteral("办公用品"));
            leave(dialog);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(c.STab->currentTab(), 1);
            EXPECT_EQ(c.TxtED->text(), QStringLiteral("办公用品"));
            leave(dialog);
            // OK, Cancel and the close box hide the dialog, while the browse tab keeps it open and
            // just switches to tab 0. Either result counts as having left.
            EXPECT_TRUE(!dialog.isVisible() || c.STab->currentTab() == 0);
            EXPECT_EQ(c.TxtED->text(), QStringLiteral("办公费"));
        });
        EXPECT_EQ(answers.asked().size(), 2u);
        // The log is not cleared between rounds, so this covers every way out tried so far.
        EXPECT_EQ(host.log->count(QStringLiteral("Update")), 0);
        // OK and Cancel hide the dialog but keep it as it was left. Without the release the next
        // round would start on its edit tab instead of on a freshly loaded tree.
        dialogs::groupDialog().release();
    }
}

TEST_F(GroupDialog, theCloseBoxDiscardsTheDialogAndTheNextShowingLoadsAfresh)
{
    // Kept so that the dialog of the later showing can be compared with it.
    const auto first = dialogs::groupDialog().get();
    whenGroupDialogShown([](dialogs::frmVchGroup &dialog) { dialog.close(); });
    first->showModal();
    // close takes the dialog out of its holder, unlike hideForm, after which the same dialog is
    // shown again.
    EXPECT_FALSE(dialogs::groupDialog().exists());

    inDialog(
        [](dialogs::frmVchGroup &dialog) { EXPECT_EQ(dialog.controls().STab->currentTab(), 0); });
    EXPECT_NE(dialogs::groupDialog().get(), first);
    // One load for each of the two dialogs. The last get returns the second dialog and must not
    // load again.
    EXPECT_EQ(host.log->count(QStringLiteral("GetList"), framework::HostNames::kExpGroupInfo), 2);
}

TEST_F(GroupDialog, aListThatCannotBeLoadedIsReportedAndTheDialogStaysOpen)
{
    // Set before the first showing, so the load at the opening is the one that fails. The error
    // must end at the reporter with its number unchanged and must not leave showModal, or the
    // steps would not run.
    host.groupInfo.fails(QStringLiteral("GetList"), 3704, QStringLiteral("gone"));
    inDialog([this](dialogs::frmVchGroup &dialog) {
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(host.reporter->errors.size(), 1u);
        EXPECT_EQ(host.reporter->errors[0].number(), 3704);
        EXPECT_EQ(dialog.controls().Tv->nodeCount(), 0);
    });
}

TEST_F(GroupDialog, onAnEmptyListOnlyAddIsOfferedAndTheFirstGroupSavedBecomesCurrent)
{
    host.groups.clear();
    inDialog([this](dialogs::frmVchGroup &dialog) {
        const dialogs::VchGroupControls &c = dialog.controls();
        EXPECT_EQ(c.Tv->nodeCount(), 0);
        // The empty key skips the click in the tree, which has no node to click, and goes straight
        // to the edit tab.
        editGroup(dialog, QString());
        EXPECT_EQ(dialog.state().CurGroupID, 0);
        EXPECT_EQ(enabledTools(dialog), QStringList{QStringLiteral("madd")});

        press(dialog, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(c.TxtED, QStringLiteral("Travel"));
        // Added before the save for the reload that follows it, with the id 7 that Create answers.
        host.groups.push_back({7, QStringLiteral("Travel")});
        press(dialog, Qt::Key_S, Qt::ControlModifier);

        EXPECT_EQ(host.log->count(QStringLiteral("Create")), 1);
        EXPECT_EQ(dialog.state().CurGroupID, 7);
        // Positions count from 1, with 0 for no current group. The first group saved is therefore
        // at position 1 and is node 1 of the tree.
        EXPECT_EQ(dialog.state().CurIndex, 1);
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("Travel"));
        EXPECT_EQ(c.Tv->findNode(QStringLiteral("K7")), 1);
        // With the group saved, every tool but msave is offered. Save stays off until the next add
        // or edit.
        EXPECT_EQ(
            enabledTools(dialog),
            (QStringList{QStringLiteral("mfirst"), QStringLiteral("mprevious"),
                         QStringLiteral("mnext"), QStringLiteral("mlast"), QStringLiteral("madd"),
                         QStringLiteral("medit"), QStringLiteral("mdel")}));
    });
}

TEST_F(GroupDialog, deletingTheOnlyGroupEmptiesAndDisablesTheBox)
{
    host.groups = {{1, QStringLiteral("差旅费")}};
    inDialog([this](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K1"));
        const dialogs::VchGroupControls &c = dialog.controls();
        // The edit is opened and then cancelled with nothing typed. That must raise no question,
        // since the answers are installed only afterwards and hold one answer, meant for the
        // delete.
        press(dialog, Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(c.TxtED->isEnabled());
        // Back in browse state, the delete is offered with the box locked.
        clickTool(dialog, QStringLiteral("medit"));
        ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
        // Emptied before the delete so that the reload finds no group at all.
        host.groups.clear();
        clickTool(dialog, QStringLiteral("mdel"));

        EXPECT_EQ(host.log->count(QStringLiteral("Delete")), 1);
        EXPECT_EQ(c.TxtED->text(), QString());
        EXPECT_FALSE(c.TxtED->isEnabled());
        EXPECT_EQ(c.Tv->nodeCount(), 0);
        // The same state as on a list that was empty from the start: add is the one way on.
        EXPECT_EQ(enabledTools(dialog), QStringList{QStringLiteral("madd")});
    });
}

TEST_F(GroupDialog, theDeleteConfirmationAsksWithCancelAsDefault)
{
    inDialog([](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K2"));
        ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Cancel});
        press(dialog, Qt::Key_D, Qt::ControlModifier);
        ASSERT_EQ(answers.asked().size(), 1u);
        const ui::MessageRequest &asked = answers.asked()[0];
        EXPECT_EQ(asked.text, QStringLiteral("确定要删除当前数据吗?"));
        // The question itself is fixed, and the name of the group about to go is given as the
        // informative text below it.
        EXPECT_EQ(asked.informativeText, QStringLiteral("办公费"));
        EXPECT_EQ(asked.title, QStringLiteral("Orvane提示"));
        EXPECT_EQ(asked.buttons, ui::MessageButtons::OkCancel);
        EXPECT_EQ(asked.icon, ui::MessageIcon::Question);
        // After Cancel the group stays current and its name stays in the box.
        EXPECT_EQ(dialog.state().CurGroupID, 2);
        EXPECT_EQ(dialog.controls().TxtED->text(), QStringLiteral("办公费"));
    });
}

// Ctrl+A while adding a typed name asks first, as every cancel of a typed
// add or edit does: go back keeps the name open, discard shows the group
// current before the add, save creates it.
TEST_F(GroupDialog, cancellingATypedAddAsksAndDiscardShowsTheGroupCurrentBeforeIt)
{
    // Each case gives the answer to the question and the state expected after it. stillAdding
    // stands for two things checked together: the box is enabled, and madd reads 取消 instead of 新增.
    struct Case
    {
        const char *name;
        QString selectedKey;  // empty: none selected, the tree is empty
        ui::MessageAnswer answer;
        QString shownAfter;
        bool stillAdding;
    };
    const Case cases[] = {
        {"with a current group", QStringLiteral("K2"), ui::MessageAnswer::Discard,
         QStringLiteral("办公费"), false},
        {"going back", QStringLiteral("K2"), ui::MessageAnswer::Cancel, QStringLiteral("abandoned"),
         true},
        {"saving", QStringLiteral("K2"), ui::MessageAnswer::Save, QStringLiteral("abandoned"),
         false},
        {"without one", QString(), ui::MessageAnswer::Discard, QString(), false},
    };
    // Here Create also puts the new group into the host's list, because just one of the cases
    // saves. A group added up front would be in the list for the discarding cases as well. In the
    // saving case the reload then finds the id 7 with the typed name.
    update.on(QStringLiteral("Create"), [this](Args &args) {
        const auto record = args[1].value().toObjectOf<framework::RecordFields>();
        host.groups.push_back({7, record->Value(QStringLiteral("FName")).toString()});
        return Variant(qint32(7));
    });
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // The list is not filled again afterwards, so the case without a group has to stay last.
        // The ones before it need K2 in the tree.
        if (test.selectedKey.isEmpty())
            host.groups.clear();
        ui::ScopedMessageBoxAnswers answers({test.answer});
        inDialog([&test](dialogs::frmVchGroup &dialog) {
            editGroup(dialog, test.selectedKey);
            const dialogs::VchGroupControls &c = dialog.controls();
            press(dialog, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(c.TxtED, QStringLiteral("abandoned"));
            // While adding, madd reads 取消, so the second Ctrl+A cancels the add that the first one
            // began. As a name has been typed, the question comes up before anything is dropped.
            press(dialog, Qt::Key_A, Qt::ControlModifier);

            EXPECT_EQ(c.TxtED->text(), test.shownAfter);
            EXPECT_EQ(c.TxtED->isEnabled(), test.stillAdding);
            EXPECT_EQ(bandTool(dialog, QStringLiteral("madd")).caption(),
                      test.stillAdding ? QStringLiteral("取消") : QStringLiteral("新增"));
        });
        // After going back, the dialog is hidden with its add still open, and the next case would
        // meet it in that state. The single question counted below also shows that neither hiding
        // nor releasing it asks again.
        dialogs::groupDialog().release();
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(answers.asked()[0].text, QStringLiteral("当前数据已修改，是否保存?"));
        EXPECT_EQ(host.log->count(QStringLiteral("Create")),
                  test.answer == ui::MessageAnswer::Save ? 1 : 0);
        // Cleared so that the Create of the saving case is not counted in the case after it.
        host.log->calls.clear();
    }
}

TEST_F(GroupDialog, ctrlSSavesOnlyWhileAddingOrEditing)
{
    // Where the key went: to the focused control, or swallowed by the dialog.
    struct KeyCounter : QObject
    {
        int keys = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Counts the S alone; the press of Ctrl that QTest sends before it is another event.
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent *>(event)->key() == Qt::Key_S)
                ++keys;
            // False lets the event go on to the control, so counting a key does not change what
            // happens to it.
            return false;
        }
    };
    inDialog([this](dialogs::frmVchGroup &dialog) {
        const dialogs::VchGroupControls &c = dialog.controls();
        KeyCounter counter;
        c.Tv->setFocus();
        c.Tv->installEventFilter(&counter);
        press(dialog, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(counter.keys, 1) << "on the browse tab the key reaches the tree";
        // Removed so that the counter watches one control at a time, and a later key reaching the
        // tree cannot add to the count.
        c.Tv->removeEventFilter(&counter);

        editGroup(dialog, QStringLiteral("K2"));
        QWidget *focused = QApplication::focusWidget();
        // The filter needs a real control. Without a focused one, press would send the key to the
        // dialog itself and the count would prove nothing.
        ASSERT_NE(focused, nullptr);
        focused->installEventFilter(&counter);
        press(dialog, Qt::Key_S, Qt::ControlModifier);
        // Still 1 from the browse tab: the dialog took this key before the focused control saw it,
        // and the counts below show that it saved nothing either.
        EXPECT_EQ(counter.keys, 1) << "in browse state the key is swallowed";
        focused->removeEventFilter(&counter);
        EXPECT_EQ(host.log->count(QStringLiteral("Create")), 0);
        EXPECT_EQ(host.log->count(QStringLiteral("Update")), 0);
    });
}

TEST_F(GroupDialog, enteringTheEditTabWithNothingSelectedKeepsTheBox)
{
    inDialog([this](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K1"));
        const dialogs::VchGroupControls &c = dialog.controls();
        // The groups vanish elsewhere; the refreshed tree selects nothing.
        host.groups.clear();
        c.STab->setCurrentTab(0);
        QTest::mouseClick(c.btnRefresh, Qt::LeftButton);
        // Node 0 means that no node is selected, the precondition for the tab switch that follows.
        ASSERT_EQ(c.Tv->selectedNode(), 0);
        c.STab->setCurrentTab(1);

        // The current id is cleared, yet the box keeps the name it last showed and stays locked.
        // Deleting the only group differs: there the box is emptied.
        EXPECT_EQ(dialog.state().CurGroupID, 0);
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("差旅费"));
        EXPECT_FALSE(c.TxtED->isEnabled());
    });
}

TEST_F(GroupDialog, ctrlTabAndCtrlPageKeysSwitchTheTabs)
{
    inDialog([](dialogs::frmVchGroup &dialog) {
        const dialogs::VchGroupControls &c = dialog.controls();
        clickNode(*c.Tv, QStringLiteral("K2"));
        // The keys walk the tabs 0 to 1, back to 0, to 1 and back to 0 again. The group 2 selected
        // at the start must fill the box on the way and still be selected at the end.
        press(dialog, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(c.STab->currentTab(), 1);
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("办公费"));
        press(dialog, Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(c.STab->currentTab(), 0);
        // Returning to the browse tab puts the focus on the tree, so the next key press starts
        // from there.
        EXPECT_EQ(QApplication::focusWidget(), c.Tv);
        press(dialog, Qt::Key_PageDown, Qt::ControlModifier);
        press(dialog, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(c.STab->currentTab(), 0);
        EXPECT_EQ(c.Tv->nodeKey(c.Tv->selectedNode()), QStringLiteral("K2"));
    });
}

TEST_F(GroupDialog, theNameBoxHandsItselfToTheReporterWhenFocused)
{
    inDialog([this](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K1"));
        press(dialog, Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog.controls().TxtED);
        // Entering the edit tab leaves the box disabled, and a disabled control cannot take the
        // focus. The one call therefore comes from Ctrl+E, which enables the box and moves the
        // focus into it.
        EXPECT_EQ(host.reporter->focusCalls, 1);
    });
}

TEST_F(GroupDialog, doubleClickingAGroupHidesTheDialogAsOkDoes)
{
    inDialog([this](dialogs::frmVchGroup &dialog) {
        // The double click already hides the dialog, so the hideForm of inDialog afterwards meets
        // a hidden one. As with OK, the dialog stays in its holder.
        nivlo::testing::doubleClickNode(*dialog.controls().Tv, QStringLiteral("K2"));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialogs::groupDialog().exists());
        EXPECT_TRUE(host.reporter->errors.empty());
    });
}

TEST_F(GroupDialog, aGroupAddedElsewhereShowsAfterRefresh)
{
    inDialog([this](dialogs::frmVchGroup &dialog) {
        const dialogs::VchGroupControls &c = dialog.controls();
        host.groups.push_back({9, QStringLiteral("其他")});
        // A change to the host's list does not reach an open dialog by itself: the tree keeps its
        // 3 nodes until the refresh brings in the fourth, under the key K9.
        EXPECT_EQ(c.Tv->nodeCount(), 3);
        QTest::mouseClick(c.btnRefresh, Qt::LeftButton);
        EXPECT_EQ(c.Tv->nodeCount(), 4);
        EXPECT_EQ(c.Tv->nodeText(c.Tv->findNode(QStringLiteral("K9"))), QStringLiteral("其他"));
    });
}

TEST_F(GroupDialog, okKeepsTheStateForTheNextShowing)
{
    whenGroupDialogShown([](dialogs::frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K2"));
        // Moves from the group 2 to the group 3, so that the state to be kept differs from the
        // selection made by mouse.
        press(dialog, Qt::Key_N, Qt::ControlModifier);
        press(dialog, Qt::Key_E, Qt::ControlModifier);
        // The edit is open but nothing has been changed, so OK hides the dialog without a question
        // and without ending the edit.
        QTest::mouseClick(dialog.controls().btnOk, Qt::LeftButton);
    });
    dialogs::groupDialog().get()->showModal();
    // Queued after the first showModal has returned, so these steps belong to the second showing.
    whenGroupDialogShown([](dialogs::frmVchGroup &dialog) {
        const dialogs::VchGroupControls &c = dialog.controls();
        EXPECT_EQ(c.STab->currentTab(), 1);
        EXPECT_EQ(dialog.state().CurGroupID, 3);
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("空类别"));
        EXPECT_TRUE(c.TxtED->isEnabled());
        // The caption 取消 shows that the edit opened in the first showing is still under way.
        EXPECT_EQ(bandTool(dialog, QStringLiteral("medit")).caption(), QStringLiteral("取消"));
        EXPECT_EQ(c.Tv->nodeCount(), 3);
        QTest::mouseClick(c.btnCancel, Qt::LeftButton);
    });
    dialogs::groupDialog().get()->showModal();
    // One list load for both showings: the second one uses the tree that was filled at the first.
    EXPECT_EQ(host.log->count(QStringLiteral("GetList"), framework::HostNames::kExpGroupInfo), 1);
    EXPECT_EQ(host.log->count(QStringLiteral("Update")), 0);
}

TEST_F(GroupDialog, theLibraryWindowShowsItAgainAsLeftAndDiscardsItWhenItUnloads)
{
    // The addresses serve to tell whether both clicks showed the same dialog. They are not
    // followed after the window has closed.
    std::vector<const dialogs::frmVchGroup *> shown;
    nivlo::testing::whenShown([this, &shown](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        c.STab->setCurrentTab(1);
        // The lookup button is open while an explanation is added or edited.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // Must be queued before the click on btn_Srh, which does not return until the group dialog
        // is hidden.
        whenGroupDialogShown([this, &shown](dialogs::frmVchGroup &dialog) {
            shown.push_back(&dialog);
            editGroup(dialog, QStringLiteral("K2"));
            // Added while the dialog is open and with no refresh in it. The window's combo must
            // pick the group up after OK, while the dialog itself still has its 3 nodes when it is
            // shown again.
            host.groups.push_back({9, QStringLiteral("其他")});
            QTest::mouseClick(dialog.controls().btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(c.btn_Srh, Qt::LeftButton);
        EXPECT_GE(c.CombCd->findText(QStringLiteral("其他")), 0) << "the combo reloads";

        whenGroupDialogShown([&shown](dialogs::frmVchGroup &dialog) {
            shown.push_back(&dialog);
            const dialogs::VchGroupControls &g = dialog.controls();
            EXPECT_EQ(g.STab->currentTab(), 1);
            EXPECT_EQ(dialog.state().CurGroupID, 2);
            EXPECT_EQ(g.Tv->nodeCount(), 3) << "the dialog does not reload";
            QTest::mouseClick(g.btnCancel, Qt::LeftButton);
        });
        QTest::mouseClick(c.btn_Srh, Qt::LeftButton);
        // Cancel has hidden the dialog but kept it. Closing the window is what discards it, which
        // is checked once PickExpText has returned.
        EXPECT_TRUE(dialogs::groupDialog().exists());
        window.close();
    });
    component::gvch::PickExpText();
    // Two entries prove that both sets of steps ran; without this check, steps that never ran
    // would go unnoticed.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_FALSE(dialogs::groupDialog().exists());
}

TEST_F(GroupDialog, captionsAreTranslatedStepByStepPastAFailingFormFont)
{
    // The language is set before the dialog is first shown, since its captions are translated in
    // the course of that showing.
    host.propsString = QStringLiteral("UserID=16;Language=en;AcctDB=demo");
    FakeComponent langInfo{framework::HostNames::kLangInfo, host.log};
    FakeComponent resLoader{framework::HostNames::kResLoader, host.log};
    // Wraps the requested string, so a caption that starts with "EN(" must have come through this
    // component. One left as designed would lack the prefix.
    resLoader.on(QStringLiteral("LoadString"), [](Args &args) {
        return Variant(QStringLiteral("EN(%1)").arg(args[0].value().toString()));
    });
    // Setting the form's font fails, and the translation has to carry on past it. The checks at
    // the end expect one attempt and no report of the error.
    host.fontLoader.fails(QStringLiteral("SetFrmFont"), 91, QStringLiteral("no fonts"));
    inDialog([this](dialogs::frmVchGroup &dialog) {
        const dialogs::VchGroupControls &c = dialog.controls();
        const toolbar::Band &band = c.Bar->band(recordbar::kToolBandKey);
        // Takes captions from each kind of place: the title, the buttons, both tabs, the label,
        // the bands and a tool. A translation that stopped partway would leave at least one of
        // them without the prefix.
        const QString captions[] = {
            dialog.windowTitle(),  c.btnOk->text(),
            c.btnCancel->text(),   c.btnRefresh->text(),
            c.STab->tabCaption(0), c.STab->tabCaption(1),
            c.LbV1->text(),        c.Bar->bandAt(0).caption(),
            band.caption(),        band.tool(QStringLiteral("msave")).caption(),
        };
        for (const QString &caption : captions)
            EXPECT_TRUE(caption.startsWith(QStringLiteral("EN("))) << caption.toStdString();
        EXPECT_EQ(host.log->count(QStringLiteral("SetFrmFont")), 1);
        EXPECT_TRUE(host.reporter->errors.empty());
    });
}

}  // namespace
