#include "dialogs/SharedDialogs.h"
#include "dialogs/frmVchGroup.h"
#include "platform/framework/HostNames.h"
#include "platform/framework/RecordFields.h"
#include "platform/os/ScreenMetrics.h"
#include "platform/toolbar/ToolBar.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/support/QtPrinters.h"
#include "toolbar/RecordBarDesign.h"

#include <QApplication>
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
    GroupDialog()
    {
        host.fillSampleLibrary();
        update.on(QStringLiteral("Create"), [](Args &) { return Variant(qint32(7)); });
    }
    ~GroupDialog() override { groupDialog().release(); }

    void inDialog(std::function<void(frmVchGroup &)> steps)
    {
        whenGroupDialogShown([&steps](frmVchGroup &dialog) {
            steps(dialog);
            dialog.hideForm();
        });
        groupDialog().get()->showModal();
    }

    // Selects the group in the tree and goes to the edit tab by mouse.
    static void editGroup(frmVchGroup &dialog, const QString &groupKey)
    {
        const VchGroupControls &c = dialog.controls();
        clickNode(*c.Tv, groupKey);
        const QPoint header = c.STab->tabRect(1).center();
        QWidget *tabBar = c.STab->childAt(header);
        QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->mapFrom(c.STab, header));
        ASSERT_EQ(c.STab->currentTab(), 1);
    }

    static void press(frmVchGroup &dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, key,
                        modifiers);
    }

    static toolbar::Tool &bandTool(const frmVchGroup &dialog, const QString &key)
    {
        return dialog.controls().Bar->band(gvch::ToolBandKey).tool(key);
    }

    nivlo::testing::LibraryHost host;
    FakeComponent update{HostNames::ExpGroupUpdate, host.log};
};

TEST_F(GroupDialog, opensAtTheRightEdgeWithTheGroupsAndTheToolBandHidden)
{
    inDialog([](frmVchGroup &dialog) {
        const VchGroupControls &c = dialog.controls();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("摘要类别"));
        EXPECT_NEAR(dialog.outerWidthTwips(), 6855, 15);
        EXPECT_NEAR(dialog.outerHeightTwips(), 4100, 15);
        EXPECT_TRUE(dialog.keyPreview());
        EXPECT_EQ(c.Tv->nodeCount(), 3);
        EXPECT_EQ(c.Tv->nodeKey(2), QStringLiteral("K2"));
        EXPECT_EQ(c.Tv->nodeText(2), QStringLiteral("办公费"));
        // The frame centred across the tab control, 362 x 45 pixels.
        EXPECT_EQ(c.BarFrame->geometry().size(), QSize(362, 45));
        EXPECT_EQ(c.BarFrame->geometry().left(),
                  ui::pixelsFromTwipsX((ui::widthTwips(c.STab) - 5430) / 2));
        EXPECT_EQ(c.Bar->parentWidget(), c.BarFrame);
        EXPECT_FALSE(c.Bar->band(gvch::ToolBandKey).isVisible());

        press(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
    });
}

TEST_F(GroupDialog, theEditTabShowsTheSelectedGroupAndCtrlNMovesOn)
{
    inDialog([](frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K2"));
        const VchGroupControls &c = dialog.controls();
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("办公费"));
        EXPECT_FALSE(c.TxtED->isEnabled());
        EXPECT_FALSE(bandTool(dialog, QStringLiteral("msave")).isEnabled());

        press(dialog, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("空类别"));
        EXPECT_EQ(dialog.state().CurGroupID, 3);
    });
}

TEST_F(GroupDialog, addingSavesTheTrimmedNameAndMakesItCurrent)
{
    inDialog([this](frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K1"));
        const VchGroupControls &c = dialog.controls();
        QTest::mouseClick(c.Bar->findChild<QToolButton *>(QStringLiteral("madd")), Qt::LeftButton);
        EXPECT_TRUE(c.TxtED->isEnabled());
        EXPECT_EQ(c.TxtED->text(), QString());
        host.groups.push_back({7, QStringLiteral("Fuel")});
        QTest::keyClicks(c.TxtED, QStringLiteral("  Fuel  "));
        press(dialog, Qt::Key_S, Qt::ControlModifier);

        const auto created = host.log->of(QStringLiteral("Create"));
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0].byRef, (std::vector<bool>{false, true}));
        const auto record = created[0].args[1].toObjectOf<framework::RecordFields>();
        EXPECT_EQ(record->Value(QStringLiteral("FName")).toString(), QStringLiteral("Fuel"));
        EXPECT_EQ(dialog.state().CurGroupID, 7);
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("Fuel"));
        EXPECT_FALSE(c.TxtED->isEnabled());
        EXPECT_EQ(c.Tv->nodeCount(), 4);
        EXPECT_FALSE(bandTool(dialog, QStringLiteral("msave")).isEnabled());
    });
}

TEST_F(GroupDialog, renamingSendsTheIdAsArgumentAndInTheRecord)
{
    inDialog([this](frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K2"));
        const VchGroupControls &c = dialog.controls();
        press(dialog, Qt::Key_E, Qt::ControlModifier);
        ASSERT_TRUE(c.TxtED->isEnabled());
        c.TxtED->setText(QStringLiteral("办公用品"));
        press(dialog, Qt::Key_S, Qt::ControlModifier);

        const auto updated = host.log->of(QStringLiteral("Update"));
        ASSERT_EQ(updated.size(), 1u);
        EXPECT_EQ(updated[0].args[1].toInt32(), 2);
        const auto record = updated[0].args[2].toObjectOf<framework::RecordFields>();
        EXPECT_EQ(record->Value(QStringLiteral("FgroupID")).toInt32(), 2);
        EXPECT_EQ(record->Value(QStringLiteral("FName")).toString(), QStringLiteral("办公用品"));
    });
}

TEST_F(GroupDialog, aBlankNameIsDroppedWithoutAMessage)
{
    inDialog([this](frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K1"));
        press(dialog, Qt::Key_A, Qt::ControlModifier);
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
    inDialog([this](frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K2"));
        {
            ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Cancel});
            press(dialog, Qt::Key_D, Qt::ControlModifier);
            ASSERT_EQ(answers.asked().size(), 1u);
            EXPECT_EQ(answers.asked()[0].defaultAnswer, ui::MessageAnswer::Cancel);
        }
        EXPECT_EQ(host.log->count(QStringLiteral("Delete")), 0);

        ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
        host.groups.erase(host.groups.begin() + 1);
        press(dialog, Qt::Key_D, Qt::ControlModifier);
        const auto deleted = host.log->of(QStringLiteral("Delete"));
        ASSERT_EQ(deleted.size(), 1u);
        EXPECT_EQ(deleted[0].args[1].toInt32(), 2);
        EXPECT_EQ(dialog.state().CurGroupID, 1);
        EXPECT_EQ(dialog.controls().TxtED->text(), QStringLiteral("差旅费"));
    });
}

TEST_F(GroupDialog, deletingTheFirstGroupLeavesNoneCurrent)
{
    inDialog([this](frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K1"));
        ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
        host.groups.erase(host.groups.begin());
        press(dialog, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(dialog.state().CurGroupID, 0);
        EXPECT_EQ(dialog.state().CurIndex, 0);
        EXPECT_EQ(dialog.controls().TxtED->text(), QString());
    });
}

TEST_F(GroupDialog, enterWhileTypingHidesTheDialogWithoutSaving)
{
    whenGroupDialogShown([](frmVchGroup &dialog) {
        editGroup(dialog, QStringLiteral("K1"));
        press(dialog, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.controls().TxtED, QStringLiteral("unsaved"));
        press(dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    groupDialog().get()->showModal();
    EXPECT_EQ(host.log->count(QStringLiteral("Create")), 0);
    // Shown again, the dialog is as it was left: no second list load.
    whenGroupDialogShown([](frmVchGroup &dialog) {
        EXPECT_EQ(dialog.controls().STab->currentTab(), 1);
        dialog.hideForm();
    });
    groupDialog().get()->showModal();
    EXPECT_EQ(host.log->count(QStringLiteral("GetList"), HostNames::ExpGroupInfo), 1);
}

TEST_F(GroupDialog, theCloseBoxDiscardsTheDialogAndTheNextShowingLoadsAfresh)
{
    const auto first = groupDialog().get();
    whenGroupDialogShown([](frmVchGroup &dialog) { dialog.close(); });
    first->showModal();
    EXPECT_FALSE(groupDialog().exists());

    inDialog([](frmVchGroup &dialog) { EXPECT_EQ(dialog.controls().STab->currentTab(), 0); });
    EXPECT_NE(groupDialog().get(), first);
    EXPECT_EQ(host.log->count(QStringLiteral("GetList"), HostNames::ExpGroupInfo), 2);
}

TEST_F(GroupDialog, aListThatCannotBeLoadedIsReportedAndTheDialogStaysOpen)
{
    host.groupInfo.fails(QStringLiteral("GetList"), 3704, QStringLiteral("gone"));
    inDialog([this](frmVchGroup &dialog) {
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(host.reporter->errors.size(), 1u);
        EXPECT_EQ(host.reporter->errors[0].number(), 3704);
        EXPECT_EQ(dialog.controls().Tv->nodeCount(), 0);
    });
}

}  // namespace
