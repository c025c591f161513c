// SPDX-License-Identifier: Apache-2.0
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/automation/Error.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/Frame.h"
#include "nivlo/ui/TabControl.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/support/QtPrinters.h"
#include "nivlo/recordbar/RecordBarDesign.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace nivlo;
using nivlo::testing::whenShown;

namespace {

// A control of the window that records the keys that reach it.
class KeySpy : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    // Holds the key presses that reached this control, in order of arrival. A key the window
    // handles first never gets here, so an empty list after a click means the window took it.
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        // QTest sends the press of a modifier as an event of its own before the combined key, so
        // without this filter one Ctrl+A would leave two entries instead of "Ctrl+A".
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt)
            keys << QKeySequence(event->keyCombination()).toString();
        QLineEdit::keyPressEvent(event);
    }
};

class LibraryWindowToolbar : public ::testing::Test
{
protected:
    void SetUp() override { host.fillSampleLibrary(); }

    // Runs the steps in the open window with the focus on a KeySpy, then
    // closes it.
    void inWindow(std::function<void(dialogs::frmNivlo &, KeySpy &)> steps)
    {
        whenShown([&steps](dialogs::frmNivlo &window) {
            // The spy is a child of the window, which deletes it, so the steps must not keep the
            // reference beyond their run.
            auto *spy = new KeySpy(&window);
            spy->show();
            spy->setFocus();
            steps(window, *spy);
            window.hideForm();
        });
        component::gvch::PickExpText();
    }

    static toolbar::Tool &bandTool(const dialogs::frmNivlo &window, const QString &key)
    {
        return window.controls().Bar->band(recordbar::kToolBandKey).tool(key);
    }

    nivlo::testing::LibraryHost host;
};

TEST_F(LibraryWindowToolbar, isHostedInItsFrameOnTheEditTab)
{
    inWindow([](dialogs::frmNivlo &window, KeySpy &) {
        const dialogs::NivloControls &c = window.controls();
        EXPECT_EQ(c.Bar->parentWidget(), c.BarFrame);
        EXPECT_EQ(c.Bar->fontName(), QStringLiteral("宋体"));
        // A child widget counts as visible only when its ancestors are shown, so the edit tab must
        // be current before the checks on the bar's size and on madd.
        c.STab->setCurrentTab(1);
        EXPECT_EQ(c.Bar->geometry(), c.BarFrame->rect());
        EXPECT_TRUE(c.Bar->findChild<QWidget *>(QStringLiteral("madd"))->isVisible());
        EXPECT_EQ(bandTool(window, QStringLiteral("madd")).caption(), QStringLiteral("新增"));
    });
}

TEST_F(LibraryWindowToolbar, ctrlNOnTheEditTabPressesNextNotTheHiddenNewRow)
{
    inWindow([](dialogs::frmNivlo &window, KeySpy &spy) {
        window.controls().STab->setCurrentTab(1);
        spy.setFocus();
        QTest::keyClick(&spy, Qt::Key_N, Qt::ControlModifier);
        // Next has moved to position 1, and the spy saw nothing because the window handled the key
        // before the focused control.
        EXPECT_EQ(window.state().CurIndex, 1);
        EXPECT_FALSE(bandTool(window, QStringLiteral("mfirst")).isEnabled());
        EXPECT_TRUE(spy.keys.isEmpty());
    });
}

TEST_F(LibraryWindowToolbar, ctrlSWithSaveDisabledIsSwallowed)
{
    inWindow([](dialogs::frmNivlo &window, KeySpy &spy) {
        window.controls().STab->setCurrentTab(1);
        spy.setFocus();
        // Both tools are disabled by hand: msave so that the shortcut has nothing to press, medit
        // as the marker that is read after the key.
        bandTool(window, QStringLiteral("msave")).setEnabled(false);
        bandTool(window, QStringLiteral("medit")).setEnabled(false);
        QTest::keyClick(&spy, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(spy.keys.isEmpty());
        // A save would have enabled the edit tool again.
        EXPECT_FALSE(bandTool(window, QStringLiteral("medit")).isEnabled());

        // Just the exact Ctrl+S is held back. With Shift added, or with no modifier, the key
        // passes to the spy, and these two entries make up the whole list because the earlier
        // Ctrl+S left none.
        QTest::keyClick(&spy, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(&spy, Qt::Key_S);
        EXPECT_EQ(spy.keys, (QStringList{QStringLiteral("Ctrl+Shift+S"), QStringLiteral("S")}));
    });
}

TEST_F(LibraryWindowToolbar, ctrlAOnTheBrowseTabReachesTheFocusedControl)
{
    inWindow([](dialogs::frmNivlo &window, KeySpy &spy) {
        ui::TabControl &tabs = *window.controls().STab;
        // The key is tried before the edit tab was ever shown and again after a round trip through
        // it, so a shortcut switched on by that tab must be off again on the way back.
        QTest::keyClick(&spy, Qt::Key_A, Qt::ControlModifier);
        tabs.setCurrentTab(1);
        tabs.setCurrentTab(0);
        spy.setFocus();
        QTest::keyClick(&spy, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(spy.keys, (QStringList{QStringLiteral("Ctrl+A"), QStringLiteral("Ctrl+A")}));
        EXPECT_EQ(bandTool(window, QStringLiteral("madd")).caption(), QStringLiteral("新增"));
    });
}

TEST_F(LibraryWindowToolbar, altWithALetterTakesTheFocusToTheTools)
{
    inWindow([](dialogs::frmNivlo &window, KeySpy &spy) {
        window.controls().STab->setCurrentTab(1);
        spy.setFocus();
        QTest::keyClick(&spy, Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(),
                  window.controls().Bar->findChild<QWidget *>(QStringLiteral("mfirst")));
        // Escape goes to the tool that now has the focus. It must return the focus to the spy and
        // must not close the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), &spy);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(spy.keys.isEmpty());
    });
}

TEST_F(LibraryWindowToolbar, aFailingFontComponentFailsTheOpening)
{
    // The failure is set before the opening and no steps are queued, because the error is expected
    // to leave PickExpText before a window could run them.
    host.fontLoader.failCreation();
    try {
        component::gvch::PickExpText();
        FAIL() << "the opening did not fail";
    } catch (const automation::Error &error) {
        EXPECT_EQ(error.number(), automation::ErrorCode::CannotCreateObject);
    }
}

}  // namespace
