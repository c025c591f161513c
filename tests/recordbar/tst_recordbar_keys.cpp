// SPDX-License-Identifier: Apache-2.0
#include "tests/recordbar/RecordBarFixture.h"

#include "nivlo/automation/Error.h"
#include "nivlo/recordbar/RecordBarEvents.h"
#include "nivlo/recordbar/RecordBarSetup.h"
#include "nivlo/recordbar/RecordBarShortcuts.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace nivlo;
using namespace nivlo::testing;
using namespace Qt::StringLiterals;

namespace {

// Checks the keyboard side of the record toolbar in layers: turning a key and its modifier bits
// into a shortcut code, finding the tool with that code in the visible bands, and the event
// handler that reacts to key presses. The handler writes back through its arguments and zeroes
// them for a key it consumes, so the keyDown helper returns what is left of them. The last fixture
// hosts the toolbar in an active window, because moving the focus needs real widgets. Its tests
// follow the focus from a text box onto the tools and back.
struct ShortcutCase
{
    qint16 keyCode;
    qint16 shift;
    qint32 code;
};

TEST(ShortcutCode, followsTheNumberingOfMenuShortcuts)
{
    // Shift counts 1, Ctrl 2 and Alt 4 in the modifiers, and code 0 means no shortcut. Ctrl with a
    // letter gives the key minus 64, so 90 becomes 26. Function keys fill blocks of twelve: plain
    // from 27, Ctrl from 39, Shift from 51 and both up to 74, where F12 is 123 - 49.
    const ShortcutCase cases[] = {
        {65, 2, 1},    // Ctrl+A
        {90, 2, 26},   // Ctrl+Z
        {83, 2, 19},   // Ctrl+S
        {83, 3, 0},    // Ctrl+Shift+S
        {83, 6, 0},    // Ctrl+Alt+S
        {83, 4, 0},    // Alt+S
        {83, 0, 0},    // S
        {64, 2, 0},    // below A
        {91, 2, 0},    // above Z
        {112, 0, 27},  // F1
        {123, 0, 38},  // F12
        {112, 2, 39},  // Ctrl+F1
        {112, 1, 51},  // Shift+F1
        {123, 3, 74},  // Ctrl+Shift+F12
        {115, 4, 30},  // Alt+F4: the Alt bit is ignored
        {124, 0, 0},   // F13
        {45, 2, 75},   // Ctrl+Insert
        {45, 1, 76},   // Shift+Insert
        {45, 0, 0},    // Insert
        {46, 0, 77},   // Delete
        {46, 1, 78},   // Shift+Delete
        {46, 2, 0},    // Ctrl+Delete
        {8, 4, 79},    // Alt+Backspace
        {8, 0, 0},     // Backspace
        {13, 2, 0},    // Ctrl+Enter
    };
    for (const ShortcutCase &c : cases)
        EXPECT_EQ(recordbar::ShortcutCode(c.keyCode, c.shift), c.code)
            << "key " << c.keyCode << " shift " << c.shift;
}

class Shortcuts : public RecordBarFixture
{};

TEST_F(Shortcuts, searchOnlyTheVisibleBandsAndTheFirstMatchWins)
{
    // Ctrl+N: "newrow" of the hidden pop-up band comes first but is not searched.
    EXPECT_EQ(recordbar::FindShortcutTool(*bar, 14), &bandTool(u"mnext"_s));
    EXPECT_EQ(recordbar::FindShortcutTool(*bar, 24), nullptr);
    // Zero is what ShortcutCode returns for a combination without a code, so looking it up must
    // not land on a tool.
    EXPECT_EQ(recordbar::FindShortcutTool(*bar, 0), nullptr);

    bar->band(u"PopRow"_s).setVisible(true);
    EXPECT_EQ(recordbar::FindShortcutTool(*bar, 14)->key(), u"newrow"_s);

    // Code 1 is Ctrl+A, the shortcut of "madd": it is out of reach on tab 0 and found again on tab
    // 1.
    recordbar::showToolBandForTab(*bar, 0);
    EXPECT_EQ(recordbar::FindShortcutTool(*bar, 1), nullptr);
    recordbar::showToolBandForTab(*bar, 1);
    EXPECT_EQ(recordbar::FindShortcutTool(*bar, 1), &bandTool(u"madd"_s));
}

// The keys of a dialog whose key preview hands them to RecordBarEvents; the
// dialog's BarToolClick records the tools it is given.
class RecordBarKeys : public RecordBarFixture
{
protected:
    struct Key
    {
        qint16 code;
        qint16 shift;
        bool operator==(const Key &) const = default;
    };

    // The parameters are local copies that the handler may overwrite. {0, 0} therefore means the
    // key was consumed, and the original pair means it goes on to the focused control.
    Key keyDown(qint16 code, qint16 shift)
    {
        events.KeyDown(code, shift);
        return {code, shift};
    }

    QStringList clicked;
    // Declared after the list its callback appends to, so the list exists before the handler does
    // and outlives it.
    recordbar::RecordBarEvents events{*bar, [this](toolbar::Tool &tool) { clicked << tool.key(); }};
};

TEST_F(RecordBarKeys, aShortcutOfAnEnabledToolIsConsumedAndClicksIt)
{
    EXPECT_EQ(keyDown(78, 2), (Key{0, 0}));  // Ctrl+N
    EXPECT_EQ(clicked, QStringList{u"mnext"_s});
}

TEST_F(RecordBarKeys, aShortcutOfADisabledToolIsSwallowed)
{
    // Disabling the tool must not free the key: it is still zeroed, and only the click is left
    // out.
    bandTool(u"msave"_s).setEnabled(false);
    EXPECT_EQ(keyDown(83, 2), (Key{0, 0}));  // Ctrl+S
    EXPECT_TRUE(clicked.isEmpty());
}

TEST_F(RecordBarKeys, keysWithoutAToolReachTheFocusedControl)
{
    EXPECT_EQ(keyDown(83, 3), (Key{83, 3}));    // Ctrl+Shift+S
    EXPECT_EQ(keyDown(83, 0), (Key{83, 0}));    // S
    EXPECT_EQ(keyDown(115, 4), (Key{115, 4}));  // Alt+F4: code 30, no tool has it
    EXPECT_EQ(keyDown(88, 2), (Key{88, 2}));    // Ctrl+X: only the hidden "delrow"
    bar->band(recordbar::kToolBandKey).setVisible(false);
    EXPECT_EQ(keyDown(65, 2), (Key{65, 2}));  // Ctrl+A with the tool band hidden
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_EQ(log->count(u"ShowHELP"_s), 0);
}

TEST_F(RecordBarKeys, f1WithModifiersOpensHelpAndNothingElse)
{
    // Ctrl+F1 and Shift+F1 have codes of their own, 39 and 51, yet both open the help. The key
    // pair comes back unchanged, so the help does not consume it.
    EXPECT_EQ(keyDown(112, 2), (Key{112, 2}));
    EXPECT_EQ(keyDown(112, 1), (Key{112, 1}));

    const auto shown = log->of(u"ShowHELP"_s);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].args[0].toInt32(), 120062);
    EXPECT_TRUE(clicked.isEmpty());
}

TEST_F(RecordBarKeys, anErrorOfTheHelpCallRaisesToTheDialog)
{
    helpTool.failCreation();
    EXPECT_THROW(keyDown(112, 0), automation::Error);
}

TEST_F(RecordBarKeys, errorsAfterTheHelpKeyAreIgnored)
{
    // A second handler on the same toolbar whose click callback throws. Unlike the error of the
    // help call, this one must not leave KeyDown, and the key still counts as consumed.
    recordbar::RecordBarEvents failing(*bar, [](toolbar::Tool &) {
        throw automation::Error(5, u"Test.BarToolClick"_s, u"refused"_s);
    });
    qint16 code = 68, shift = 2;  // Ctrl+D
    EXPECT_NO_THROW(failing.KeyDown(code, shift));
    EXPECT_EQ(code, 0);
}

TEST_F(RecordBarKeys, theBandMenuIsRefused)
{
    toolbar::ReturnFlag cancel;
    // The flag is a local read right after the emit, so the answer has to be written before Q_EMIT
    // returns.
    Q_EMIT bar->bandMenuRequest(&cancel);
    EXPECT_TRUE(cancel.value());
}

// The toolbar hosted in a shown window beside a text box that has the focus.
class HostedRecordBarKeys : public RecordBarKeys
{
protected:
    // The order matters: the toolbar is hosted before the window is shown, and the focus is set
    // only once the window is active, since Qt gives no widget the focus in an inactive window. A
    // failed wait ends the set-up, and the test body is then not run.
    void SetUp() override
    {
        RecordBarKeys::SetUp();
        auto *layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        auto *frame = new QWidget(&window);
        layout->addWidget(edit);
        layout->addWidget(frame);
        bar->prepareHosting();
        bar->hostIn(frame);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }

    QWidget *focused() const { return QApplication::focusWidget(); }
    // Relies on each tool's button carrying the tool's key as its object name; the result is null
    // when there is no such button.
    QWidget *button(const QString &key) const { return bar->findChild<QToolButton *>(key); }

    QLineEdit *edit = nullptr;
};

TEST_F(HostedRecordBarKeys, altWithALetterMovesTheFocusOntoTheTools)
{
    // Alt+S has no shortcut code, so the letter itself plays no part: the focus goes to the first
    // tool and nothing is clicked yet.
    EXPECT_EQ(keyDown(83, 4), (Key{0, 0}));  // Alt+S
    EXPECT_EQ(focused(), button(u"mfirst"_s));
    EXPECT_TRUE(clicked.isEmpty());

    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), button(u"mprevious"_s));
    // The first Left goes back to "mfirst", the second wraps round to "mdel", the last tool of the
    // band.
    QTest::keyClick(focused(), Qt::Key_Left);
    QTest::keyClick(focused(), Qt::Key_Left);
    EXPECT_EQ(focused(), button(u"mdel"_s));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(clicked, QStringList{u"mdel"_s});

    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(focused(), edit);
}

TEST_F(HostedRecordBarKeys, f10EntersTheToolsAndASecondF10LeavesThem)
{
    // With the first two tools disabled, both F10 and Home have to land on the third.
    bandTool(u"mfirst"_s).setEnabled(false);
    bandTool(u"mprevious"_s).setEnabled(false);

    EXPECT_EQ(keyDown(121, 0), (Key{0, 0}));
    EXPECT_EQ(focused(), button(u"mnext"_s));
    QTest::keyClick(focused(), Qt::Key_Home);
    EXPECT_EQ(focused(), button(u"mnext"_s));

    EXPECT_EQ(keyDown(121, 0), (Key{0, 0}));
    EXPECT_EQ(focused(), edit);
}

}  // namespace
