// SPDX-License-Identifier: Apache-2.0
// The edit tab of the library window against recording fakes of the data
// service, the ledger data object and the login's task control: what the
// window shows, and the exact calls of each save and delete.
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/host/SysObjects.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/Recordset.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/CheckBox.h"
#include "nivlo/ui/ComboBox.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/MessageBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeView.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/support/MessageBoxSteps.h"
#include "tests/support/QtPrinters.h"
#include "nivlo/recordbar/RecordBarDesign.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>

using namespace nivlo;
using automation::Variant;
using nivlo::testing::Args;
using nivlo::testing::clickTool;
using nivlo::testing::editExplanation;
using nivlo::testing::FakeComponent;
using nivlo::testing::LibraryHost;
using nivlo::testing::RecordedCall;
using nivlo::testing::toolEnabled;
using nivlo::testing::typeInto;
using nivlo::testing::whenShown;

namespace {

// The expected backgrounds of a locked and an open field. They are compared exactly with what
// SetEditMode paints, so a change of either shade in the window has to be made here as well.
const QColor kLocked(255, 255, 240);
const QColor kOpen(255, 255, 255);
// Each name is used twice: to register a fake and to create an object in a handler of the
// constructor. Were the two to differ, createObject would look for a component that no fake stands
// in for.
const QString kProfileName = QStringLiteral("Test.SystemProfile");
const QString kLoginName = QStringLiteral("Test.OVLogin");

// Turns a UTF-8 literal from a case table into a QString to compare with the reporter's messages.
// It looks up no translation: the expected texts are the Chinese ones as written.
QString tr(const char *text)
{
    return QString::fromUtf8(text);
}

// The library window with the sample library, the update component keeping
// host.explanations as the service keeps its rows (by group, then code), and
// the login granting every claim with handle 7 unless told otherwise.
class EditTab : public ::testing::Test
{
protected:
    // Sets up the answers of the fakes. The handlers that capture this read host and claimAnswer
    // when they are called, not now, so a test may still change the library or the claim's answer
    // before it opens the window. A test may also replace a handler by calling on or fails again
    // for the same member.
    EditTab()
    {
        host.fillSampleLibrary();
        // The property name comes as the second argument. Asking for the login creates an object
        // under kLoginName and thereby reaches the login fake; a name that is neither of the two
        // gets an empty Variant.
        host.store.on(QStringLiteral("GetProperty"), [this](Args &args) -> Variant {
            const QString name = args[1].value().toString();
            if (name == framework::HostNames::kPropsStringProperty)
                return host.propsString;
            if (name == framework::HostNames::kLoginProperty)
                return automation::createObject(kLoginName);
            return {};
        });
        glData.on(QStringLiteral("SystemProfile"),
                  [](Args &) { return Variant(automation::createObject(kProfileName)); });
        profile.returns(QStringLiteral("GLGetCurrentYear"), qint32(2026));
        profile.returns(QStringLiteral("GLGetCurrentPeriod"), qint32(11));
        login.on(QStringLiteral("taskexec"), [this](Args &) { return claimAnswer; });
        login.returns(QStringLiteral("CommitTask"), true);
        // Stores the four fields as a new row and answers with its id, which the window then takes
        // as the current explanation. The list is sorted again at once, so the GetList after the
        // save finds the row at its place: code 05 in group 2 goes behind code 01 of that group.
        update.on(QStringLiteral("Create"), [this](Args &args) {
            const auto record = args[1].value().toObjectOf<framework::RecordFields>();
            const qint32 id = nextId++;
            host.explanations.push_back({id, record->Value(QStringLiteral("FNumber")).toString(),
                                         record->Value(QStringLiteral("FExplanation")).toString(),
                                         record->Value(QStringLiteral("FGroupID")).toInt32(),
                                         record->Value(QStringLiteral("FIsCollect"))});
            sortExplanations();
            return Variant(id);
        });
        // The id is the second argument and the record the third. An id that is not in the library
        // changes nothing, yet the answer is 1 all the same. Sorting follows because a changed
        // code or group moves the row.
        update.on(QStringLiteral("Update"), [this](Args &args) {
            const auto record = args[2].value().toObjectOf<framework::RecordFields>();
            for (auto &e : host.explanations)
                if (e.id == args[1].value().toInt32()) {
                    e.number = record->Value(QStringLiteral("FNumber")).toString();
                    e.text = record->Value(QStringLiteral("FExplanation")).toString();
                    e.groupId = record->Value(QStringLiteral("FGroupID")).toInt32();
                    e.collect = record->Value(QStringLiteral("FIsCollect"));
                }
            sortExplanations();
            return Variant(qint32(1));
        });
        // Removes the row by its id and answers with an empty Variant; an unknown id removes
        // nothing. The row that may come as a third argument is ignored here and is examined
        // through the log instead.
        update.on(QStringLiteral("Delete"), [this](Args &args) {
            const qint32 id = args[1].value().toInt32();
            std::erase_if(host.explanations, [id](const auto &e) { return e.id == id; });
            return Variant();
        });
    }

    // Unloading on both sides of a test keeps objects held from one test's fakes from being used
    // in the next, whichever of the two ran first.
    void SetUp() override { host::SysObjects::Unload(); }
    void TearDown() override { host::SysObjects::Unload(); }

    // Puts the rows in the order of group, then code, with codes compared as strings. Explanation
    // 12 (group 1, code 03), pushed behind 20 (group 2, code 01), moves ahead of it, because the
    // group decides first. Rows equal in both keep the order in which they were added.
    void sortExplanations()
    {
        std::stable_sort(host.explanations.begin(), host.explanations.end(),
                         [](const auto &a, const auto &b) {
                             return std::pair(a.groupId, a.number) < std::pair(b.groupId, b.number);
                         });
    }

    // Runs the steps in the open window, then closes it; the log then holds
    // only what the steps did.
    void inWindow(const std::function<void(dialogs::frmNivlo &)> &steps)
    {
        // The steps have to be arranged before PickExpText opens the window, as they run while
        // that call is in progress. This is also why they can be captured by reference.
        whenShown([this, &steps](dialogs::frmNivlo &window) {
            // Opening the window makes host calls of its own; they are dropped here. The log is
            // cleared at the start of a window and not at its end, so a test can read it after
            // inWindow returns, and a test with several windows sees the calls of the latest one.
            host.log->calls.clear();
            steps(window);
            // An ASSERT that fails inside the steps leaves only their lambda, so this line is
            // still reached and the window does not stay open.
            window.hideForm();
        });
        component::gvch::PickExpText();
    }

    // Reduces the log to the order of a save or delete: the claim, the calls to the update
    // component, the commit, the refresh and the calls to the list component. Only member names
    // are kept. Other calls, such as GetProperty or SystemProfile, are left out, so a test that
    // compares this sequence does not notice if their number or place changes.
    QStringList hostSequence() const
    {
        QStringList calls;
        for (const RecordedCall &call : host.log->calls)
            if (call.member == QLatin1String("taskexec") ||
                call.member == QLatin1String("CommitTask") ||
                call.object == framework::HostNames::kExpUpdate ||
                call.member == QLatin1String("Refresh") ||
                call.object == framework::HostNames::kExpInfo)
                calls << call.member;
        return calls;
    }

    // Has to stay the first member: members are constructed in the order of declaration, and the
    // fakes below take host.log in their initialisers.
    LibraryHost host;
    FakeComponent glData{framework::HostNames::kGLData, host.log};
    FakeComponent profile{kProfileName, host.log};
    FakeComponent login{kLoginName, host.log};
    FakeComponent update{framework::HostNames::kExpUpdate, host.log};
    FakeComponent notation{framework::HostNames::kNotation, host.log};
    // What taskexec answers. The 7 is a granted claim's handle, which has to come back in
    // CommitTask; 0 is a refusal. It is read at each call, so setting it at the start of a test is
    // enough.
    Variant claimAnswer = qint32(7);
    // The id the next Create gives out. It starts well above the sample rows 10, 11 and 20, so a
    // current id of 100 can only be a newly created explanation.
    qint32 nextId = 100;
};

TEST_F(EditTab, fieldModesLockColourAndEmptyAsTheModeSays)
{
    inWindow([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, 11);
        // The order of the rows matters, since each mode is set on what the one before left. Mode
        // 2 opens the fields and keeps the 02 of explanation 11, mode 1 opens and empties them,
        // mode 0 locks them. The code is empty after mode 0 because mode 1 had already emptied it.
        const struct
        {
            qint32 mode;
            bool locked;
            QString codeAfter;
        } modes[] = {{2, false, QStringLiteral("02")}, {1, false, QString()}, {0, true, QString()}};
        for (const auto &m : modes) {
            SCOPED_TRACE(m.mode);
            window.SetEditMode(&c.TxtEd, m.mode, c.CombCd);
            EXPECT_EQ(c.btn_Srh->isEnabled(), !m.locked);
            EXPECT_EQ(c.CombCd->isLocked(), m.locked);
            EXPECT_EQ(c.CombCd->backColor(), m.locked ? kLocked : kOpen);
            for (ui::TextBox *box : c.TxtEd) {
                EXPECT_EQ(box->isLocked(), m.locked);
                EXPECT_EQ(box->backColor(), m.locked ? kLocked : kOpen);
            }
            EXPECT_EQ(c.TxtEd[0]->text(), m.codeAfter);
        }
        EXPECT_FALSE(c.chkQuitAdd->isEnabled());

        // Without a combo nothing but the buttons changes; without text boxes the combo does.
        window.SetEditMode(nullptr, 2, nullptr);
        // These checks rest on mode 0 having locked everything just before: the button that is now
        // on shows that the call took effect, and the combo that is still locked shows that a null
        // combo left it alone.
        EXPECT_TRUE(c.btn_Srh->isEnabled());
        EXPECT_TRUE(c.CombCd->isLocked());
        window.SetEditMode(nullptr, 1, c.CombCd);
        EXPECT_FALSE(c.CombCd->isLocked());
        // The text boxes are still locked from mode 0, although the combo was opened: a null array
        // of boxes leaves them as they are.
        EXPECT_TRUE(c.TxtEd[0]->isLocked());
    });
}

TEST_F(EditTab, theEditTabShowsTheSelectedExplanationLockedInBrowse)
{
    // A fourth row whose flag is null. Code 02 in group 2 belongs behind explanation 20, which is
    // the end of the list, so no sorting is needed.
    host.explanations.push_back(
        {21, QStringLiteral("02"), QStringLiteral("打印纸"), 2, Variant::null()});
    inWindow([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        EXPECT_FALSE(c.Bar->bandAt(1).isVisible());
        editExplanation(window, 11);
        EXPECT_TRUE(c.Bar->bandAt(1).isVisible());
        EXPECT_EQ(window.state().CurExpID, 11);
        // The index counts explanations from 1 in list order and leaves out the group nodes: 10 is
        // the first and 11 the second. With no explanation current it is 0.
        EXPECT_EQ(window.state().CurIndex, 2);
        EXPECT_EQ(c.TxtEd[0]->text(), QStringLiteral("02"));
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("报销差旅费"));
        EXPECT_EQ(c.CombCd->text(), QStringLiteral("差旅费"));
        EXPECT_TRUE(c.chkQuitAdd->isChecked());
        EXPECT_TRUE(c.TxtEd[0]->isLocked());
        EXPECT_TRUE(c.CombCd->isLocked());
        EXPECT_FALSE(c.btn_Srh->isEnabled());
        EXPECT_TRUE(toolEnabled(window, "mnext"));
        EXPECT_FALSE(toolEnabled(window, "msave"));

        c.STab->setCurrentTab(0);
        EXPECT_FALSE(c.Bar->bandAt(1).isVisible());
        // A flag that is neither 0 nor 1 but reads as true ticks the box.
        editExplanation(window, 20);
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("购买办公用品"));
        EXPECT_EQ(c.CombCd->text(), QStringLiteral("办公费"));
        EXPECT_TRUE(c.chkQuitAdd->isChecked());

        // So does a flag that cannot be read as true or false.
        c.STab->setCurrentTab(0);
        // Explanation 10, whose flag is 0, is shown in between to clear the box. Otherwise the
        // tick expected for 21 could be one left over from 20.
        editExplanation(window, 10);
        EXPECT_FALSE(c.chkQuitAdd->isChecked());
        c.STab->setCurrentTab(0);
        editExplanation(window, 21);
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("打印纸"));
        EXPECT_TRUE(c.chkQuitAdd->isChecked());
    });
}

// With no explanation shown the edit and delete tools have nothing to act
// on: both are off and their keys do nothing; add and the navigation into
// the list are offered.
TEST_F(EditTab, aGroupNodeOrNoSelectionShowsNoExplanationLockedAndOffersNoEditOrDelete)
{
    // One pass selects the node of group 2, the other clears the selection of the tree. Both have
    // to lead to the same empty, locked edit tab.
    for (const QString &selected : {QStringLiteral("K2"), QString()}) {
        SCOPED_TRACE(selected.toStdString());
        inWindow([&selected](dialogs::frmNivlo &window) {
            const dialogs::NivloControls &c = window.controls();
            // The edit of explanation 10 is begun first so that there is something to undo: its
            // id, its texts, the open fields and the changed caption of the edit tool all have to
            // be gone when the tab is shown again. As nothing was typed, leaving the tab asks no
            // question.
            editExplanation(window, 10);
            clickTool(window, "medit");
            c.STab->setCurrentTab(0);
            if (selected.isEmpty())
                c.Tv->setSelectedNode(0);
            else
                nivlo::testing::clickNode(*c.Tv, selected);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            ASSERT_EQ(c.STab->currentTab(), 1);
            EXPECT_EQ(window.state().CurExpID, 0);
            EXPECT_EQ(window.state().CurIndex, 0);
            EXPECT_EQ(c.TxtEd[0]->text(), QString());
            EXPECT_EQ(c.TxtEd[1]->text(), QString());
            EXPECT_TRUE(c.TxtEd[1]->isLocked());
            EXPECT_EQ(c.Bar->band(recordbar::kToolBandKey).tool(QStringLiteral("medit")).caption(),
                      QStringLiteral("编辑"));
            for (const char *tool : {"medit", "mdel", "msave"})
                EXPECT_FALSE(toolEnabled(window, tool)) << tool;
            for (const char *tool : {"madd", "mfirst", "mnext", "mlast"})
                EXPECT_TRUE(toolEnabled(window, tool)) << tool;
            // Ctrl+D and Ctrl+E are the keys of delete and edit. The text box that is still locked
            // afterwards shows that no edit began; the count of claims below covers the delete.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
            EXPECT_TRUE(c.TxtEd[1]->isLocked());
        });
        // A delete claims its task before it asks anything, so a log without taskexec proves that
        // Ctrl+D did not even start one.
        EXPECT_EQ(host.log->count(QStringLiteral("taskexec")), 0);
    }
}

TEST_F(EditTab, leavingTheTabWhileAddingAndDiscardingDropsTheNewExplanation)
{
    // Declared outside the window's steps because the question comes up inside them. The one
    // prepared answer is used by the change of tab; asked() records the questions that came.
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Discard});
    inWindow([&answers](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, 10);
        clickTool(window, "madd");
        EXPECT_TRUE(c.TxtEd[0]->text().isEmpty());
        EXPECT_TRUE(c.chkQuitAdd->isEnabled());
        // Something has to be typed: an add without changes is dropped without a question.
        typeInto(c.TxtEd[0], QStringLiteral("09"));
        c.STab->setCurrentTab(0);
        EXPECT_EQ(answers.asked().size(), 1u);
        // Coming back shows that the add was ended and not merely put aside: the fields are
        // locked, save is off, and the add tool has its own caption again instead of that of a
        // cancel.
        c.STab->setCurrentTab(1);
        EXPECT_TRUE(c.TxtEd[0]->isLocked());
        EXPECT_FALSE(toolEnabled(window, "msave"));
        EXPECT_EQ(c.Bar->band(recordbar::kToolBandKey).tool(QStringLiteral("madd")).caption(),
                  QStringLiteral("新增"));
    });
    EXPECT_EQ(host.log->count(QStringLiteral("Create")), 0);
    EXPECT_EQ(host.log->count(QStringLiteral("taskexec")), 0);
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp switch the tabs round
// from wherever the focus is, never moving the tree; the focus goes onto the
// page shown, back to where it was on it. Leaving a typed add asks first,
// as a click on the tab does.
TEST_F(EditTab, tabKeysSwitchTabsThroughTheLeaveCheck)
{
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } switches[] = {
        {Qt::Key_Tab, Qt::ControlModifier},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_PageDown, Qt::ControlModifier},
        {Qt::Key_PageUp, Qt::ControlModifier},
    };
    inWindow([&switches](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        c.Tv->expandAll();
        // Node keys are a letter and an id: C11 is explanation 11, K2 is group 2.
        nivlo::testing::clickNode(*c.Tv, QStringLiteral("C11"));
        for (const auto &press : switches) {
            SCOPED_TRACE(QKeySequence(press.key | press.modifiers).toString().toStdString());
            const int before = c.STab->currentTab();
            QTest::keyClick(QApplication::focusWidget(), press.key, press.modifiers);
            // There are two tabs, 0 and 1, so 1 - before is the other one whichever way the key
            // goes round. The four presses lead from 0 to 1, 0, 1 and back to 0. The checks after
            // the loop need this even number, as they expect the focus on the tree of tab 0.
            EXPECT_EQ(c.STab->currentTab(), 1 - before);
            EXPECT_TRUE(
                c.STab->page(c.STab->currentTab())->isAncestorOf(QApplication::focusWidget()));
            EXPECT_EQ(c.Tv->nodeKey(c.Tv->selectedNode()), QStringLiteral("C11"));
        }
        EXPECT_EQ(QApplication::focusWidget(), c.Tv);
        EXPECT_EQ(window.state().CurExpID, 11);

        // A typed add: leaving by key asks, and going back stays on the edit tab.
        QTest::keyClick(c.Tv, Qt::Key_PageDown, Qt::ControlModifier);
        clickTool(window, "madd");
        typeInto(c.TxtEd[1], QStringLiteral("未保存的"));
        // Prepared only now because the switches above must not ask. Cancel is the answer that
        // goes back to the typed values, so the tab, the text and the focus all have to stay as
        // they were.
        ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Cancel});
        QTest::keyClick(c.TxtEd[1], Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(c.STab->currentTab(), 1);
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("未保存的"));
        EXPECT_EQ(QApplication::focusWidget(), c.TxtEd[1]);
    });
}

// While adding, Enter in a field saves, but a focused tool or button is
// pressed by it: the add's cancel asks about the typed add, the group lookup
// opens the group dialog.
TEST_F(EditTab, enterOnAFocusedToolOrButtonWhileAddingPressesIt)
{
    bool groupDialogShown = false;
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Discard});
    inWindow([&groupDialogShown](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        // Used twice, since the first add is discarded by its cancel and the second one needs
        // typed values of its own.
        const auto typeAnAdd = [&] {
            clickTool(window, "madd");
            typeInto(c.TxtEd[0], QStringLiteral("09"));
            typeInto(c.TxtEd[1], QStringLiteral("回车键"));
        };
        editExplanation(window, 11);
        typeAnAdd();
        // F10 enters the tools at the first one offered, the add's cancel.
        QTest::keyClick(c.TxtEd[1], Qt::Key_F10);
        ASSERT_EQ(QApplication::focusWidget(), c.Bar->findChild<QWidget *>(QStringLiteral("madd")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("报销差旅费"));
        EXPECT_FALSE(toolEnabled(window, "msave"));

        typeAnAdd();
        c.TxtEd[0]->setFocus();
        // Shift+Tab from the code box goes back to the group lookup button, so this also holds the
        // tab order of the page; the ASSERT keeps Enter from being sent to some other control.
        QTest::keyClick(c.TxtEd[0], Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), c.btn_Srh);
        // Arranged before the key press, because the dialog opens while keyClick is still being
        // handled and has to be closed from within.
        nivlo::testing::whenGroupDialogShown([&groupDialogShown](dialogs::frmVchGroup &dialog) {
            groupDialogShown = true;
            dialog.hideForm();
        });
        QTest::keyClick(c.btn_Srh, Qt::Key_Return);
        EXPECT_TRUE(groupDialogShown);
        // Save is still offered: Enter pressed the button and neither saved nor ended the add.
        EXPECT_TRUE(toolEnabled(window, "msave"));
    });
    // Counted after the window has closed. The one question belongs to the first add's cancel;
    // neither the group lookup nor hideForm with the second add still open asks another.
    EXPECT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(host.log->count(QStringLiteral("Create")), 0);
}

// Typing in the group box selects the group whose name begins with what
// was typed, or whose pinyin from its beginning it spells, among a hundred
// groups, in either Chinese script and in English; typing goes nowhere in a
// locked box, and a pause starts a new query.
TEST_F(EditTab, typingInTheGroupBoxSelectsTheGroupByItsBeginningOrItsPinyin)
{
    // A hundred groups named 类别001 to 类别100, the number padded to three digits. The index is one
    // less than the id, so groups[72] is the group with id 73. Four names are replaced to give the
    // cases a target in the middle of the list.
    host.groups.clear();
    for (qint32 id = 1; id <= 100; ++id)
        host.groups.push_back({id, QStringLiteral("类别%1").arg(id, 3, 10, QLatin1Char('0'))});
    host.groups[72].second = QStringLiteral("差旅费");
    host.groups[40].second = QStringLiteral("辦公費");
    host.groups[90].second = QStringLiteral("Travel expenses");
    host.groups[91].second = QStringLiteral("Taxes");
    const int keepInterval = QApplication::keyboardInputInterval();
    // The interval holds for the whole application and decides when a key starts a new query. A
    // minute keeps a slow run from splitting one typed word into two queries; the former value is
    // restored at the end of the test.
    QApplication::setKeyboardInputInterval(60000);
    // Where several names fit, the first one in the list is expected: lb07 fits 类别070 and those
    // after it up to 079, and 070 is selected. 类别007 does not fit, as its digits begin with 00.
    // For tax, the first letter still fits Travel expenses, and the second leaves only Taxes. 旅费
    // occurs inside a name but begins none.
    const struct
    {
        const char *name;
        QString keys;       // typed one key each
        QString committed;  // committed by an input method afterwards
        QString selected;   // empty: nothing selected
    } cases[] = {
        {"initials", QStringLiteral("clf"), {}, QStringLiteral("差旅费")},
        {"syllables", QStringLiteral("chailv"), {}, QStringLiteral("差旅费")},
        {"traditionalNameByInitials", QStringLiteral("bgf"), {}, QStringLiteral("辦公費")},
        {"beginningThroughTheInputMethod", {}, QStringLiteral("差旅"), QStringLiteral("差旅费")},
        {"simplifiedForTraditional", {}, QStringLiteral("办公"), QStringLiteral("辦公費")},
        {"englishAnyCase", QStringLiteral("TRA"), {}, QStringLiteral("Travel expenses")},
        {"englishGoesOn", QStringLiteral("tax"), {}, QStringLiteral("Taxes")},
        {"notABeginning", {}, QStringLiteral("旅费"), QString()},
        {"digitsOfANameBeginWithTheName", QStringLiteral("lb07"), {}, QStringLiteral("类别070")},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        inWindow([&test](dialogs::frmNivlo &window) {
            const dialogs::NivloControls &c = window.controls();
            c.STab->setCurrentTab(1);
            // The add opens the combo, which ignores typing while it is locked. Clearing the
            // selection next makes sure that a group found in the box was selected by the typing
            // and was not there before.
            clickTool(window, "madd");
            ui::ComboBox &combo = *c.CombCd;
            combo.setListIndex(-1);
            combo.setFocus();
            QTest::keyClicks(&combo, test.keys);
            if (!test.committed.isEmpty()) {
                // Text composed in an input method reaches a widget as a commit event and not as
                // key presses, so keyClicks could not stand for it.
                QInputMethodEvent commit;
                commit.setCommitString(test.committed);
                QApplication::sendEvent(&combo, &commit);
            }
            EXPECT_EQ(combo.text(), test.selected);
        });
    }

    inWindow([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, 10);
        ASSERT_TRUE(c.CombCd->isLocked());
        const QString shown = c.CombCd->text();
        QTest::keyClicks(c.CombCd, QStringLiteral("clf"));
        EXPECT_EQ(c.CombCd->text(), shown);

        clickTool(window, "medit");
        // With an interval of 1 ms and a wait of 20 ms, the c is forgotten before ta is typed.
        // Were it still part of the query, cta would fit none of the groups and Taxes would not be
        // selected.
        QApplication::setKeyboardInputInterval(1);
        QTest::keyClick(c.CombCd, Qt::Key_C);
        QTest::qWait(20);
        QTest::keyClicks(c.CombCd, QStringLiteral("ta"));
        EXPECT_EQ(c.CombCd->text(), QStringLiteral("Taxes"));
    });
    QApplication::setKeyboardInputInterval(keepInterval);
}

// A character typed past the limit of the code or the text is dropped, and
// the box says why at once; below the limit nothing is said.
TEST_F(EditTab, aCharacterPastTheLimitIsDroppedAndTheBoxSaysWhy)
{
    inWindow([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, 11);
        clickTool(window, "madd");
        const struct
        {
            ui::TextBox *box;
            int limit;
            QString notice;
        } boxes[] = {{c.TxtEd[0], 40, QStringLiteral("代码最多 40 个字符")},
                     {c.TxtEd[1], 80, QStringLiteral("名称最多 80 个字符")}};
        for (const auto &field : boxes) {
            SCOPED_TRACE(field.limit);
            // A notice still showing from the field before would make the first check fail, so it
            // is hidden before each field.
            QToolTip::hideText();
            // Filling the box to exactly its limit must not bring up the notice; only the
            // character after that does. The extra key is an 8 among sevens, so a box that
            // accepted it in place of another character would show it.
            typeInto(field.box, QString(field.limit, QLatin1Char('7')));
            EXPECT_FALSE(QToolTip::isVisible());
            QTest::keyClick(field.box, Qt::Key_8);
            EXPECT_EQ(field.box->text(), QString(field.limit, QLatin1Char('7')));
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), field.notice);
            EXPECT_EQ(field.box->toolTip(), field.notice);
        }
        QToolTip::hideText();
    });
}

TEST_F(EditTab, aMissingFieldIsToldFocusedAndKeepsTheAdd)
{
    // In each row one thing is missing, so the message and the focus can be put down to it. A code
    // or text of spaces only counts as missing.
    const struct
    {
        const char *name;
        QString code, text;
        bool group;
        const char *message;
        int focused;  // text box index, -1 for the combo
    } cases[] = {
        {"spacesOnlyCode", QStringLiteral("   "), QStringLiteral("摘要"), true, "必需输入代码!", 0},
        {"noText", QStringLiteral("09"), QStringLiteral("  "), true, "必需输入名称!", 1},
        {"noGroup", QStringLiteral(" 09 "), QStringLiteral("摘要"), false, "必需选择类别!", -1},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // The reporter lives as long as the test, so the messages of the case before have to go
        // for the comparison with a single message to hold.
        host.reporter->messages.clear();
        inWindow([&test](dialogs::frmNivlo &window) {
            const dialogs::NivloControls &c = window.controls();
            editExplanation(window, 10);
            clickTool(window, "madd");
            // An add begun on a shown explanation starts with a group already selected, so the
            // case without a group has to clear it explicitly.
            if (!test.group)
                c.CombCd->setListIndex(-1);
            typeInto(c.TxtEd[0], test.code);
            typeInto(c.TxtEd[1], test.text);
            clickTool(window, "msave");
            QWidget *expectedFocus =
                test.focused < 0 ? static_cast<QWidget *>(c.CombCd) : c.TxtEd[test.focused];
            EXPECT_EQ(QApplication::focusWidget(), expectedFocus);
            // The save puts the trimmed code back into the box even when it is then refused: " 09
            // " shows as 09, and three spaces show as nothing.
            EXPECT_EQ(c.TxtEd[0]->text(), test.code.trimmed());
            EXPECT_TRUE(toolEnabled(window, "msave"));
            EXPECT_FALSE(c.TxtEd[0]->isLocked());
        });
        EXPECT_EQ(host.reporter->messages, QStringList{tr(test.message)});
        // The fields are checked before the task is claimed, so a refused save leaves no task to
        // be ended.
        EXPECT_EQ(host.log->count(QStringLiteral("taskexec")), 0);
    }
}

TEST_F(EditTab, savingANewExplanationClaimsWritesCommitsRefreshesAndShowsIt)
{
    host.explanations.clear();
    inWindow([this](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        c.STab->setCurrentTab(1);
        // The navigation tools depend on there being an explanation to go to. On the empty library
        // the next tool is off; with the single saved row it is on, as checked below.
        EXPECT_FALSE(toolEnabled(window, "mnext"));
        clickTool(window, "madd");
        // Index 1 is the second group, id 2. The record checked below has to hold this id and not
        // the position in the list.
        c.CombCd->setListIndex(1);
        typeInto(c.TxtEd[0], QStringLiteral("  05 "));
        typeInto(c.TxtEd[1], QStringLiteral("邮寄费"));
        QTest::mouseClick(c.chkQuitAdd, Qt::LeftButton, {}, QPoint(6, c.chkQuitAdd->height() / 2));
        clickTool(window, "msave");

        // The order is the point here: the task is ended right after the write, and only then are
        // the ledger data refreshed and the list read again.
        EXPECT_EQ(hostSequence(),
                  (QStringList{"taskexec", "Create", "CommitTask", "Refresh", "GetList"}));
        // The id comes from the answer of Create, the index from the list read again, where the
        // new row is the only one. SaveTask is back at 0 because the claim was ended.
        EXPECT_EQ(window.state().CurExpID, 100);
        EXPECT_EQ(window.state().CurIndex, 1);
        EXPECT_EQ(window.state().SaveTask, 0);
        EXPECT_EQ(c.TxtEd[0]->text(), QStringLiteral("05"));
        EXPECT_TRUE(c.TxtEd[0]->isLocked());
        EXPECT_NE(c.Tv->findNode(QStringLiteral("C100")), 0);
        EXPECT_TRUE(toolEnabled(window, "mnext"));
        EXPECT_TRUE(toolEnabled(window, "mdel"));
        EXPECT_FALSE(toolEnabled(window, "msave"));
    });
    // Gl0704 is the task claimed for an add; an edit claims Gl0705. The last two arguments are the
    // year and period the profile fake gives, 2026 and 11.
    const RecordedCall claim = host.log->of(QStringLiteral("taskexec")).at(0);
    ASSERT_EQ(claim.argCount(), 6);
    EXPECT_EQ(claim.args[1].toString(), QStringLiteral("Gl0704"));
    EXPECT_EQ(claim.args[4].toInt32(), 2026);
    EXPECT_EQ(claim.args[5].toInt32(), 11);

    const RecordedCall create = host.log->of(QStringLiteral("Create")).at(0);
    ASSERT_EQ(create.argCount(), 2);
    EXPECT_EQ(create.args[0].toString(), host.propsString);
    EXPECT_TRUE(create.byRef[1]);
    const auto record = create.args[1].toObjectOf<framework::RecordFields>();
    EXPECT_EQ(record->Value(QStringLiteral("FNumber")).toString(), QStringLiteral("05"));
    EXPECT_EQ(record->Value(QStringLiteral("FExplanation")).toString(), QStringLiteral("邮寄费"));
    // The types are checked along with the values, since toInt32 alone would accept a number of
    // another type: the group id goes out as Int32, the flag as Int16 with 1 for a ticked box. A
    // new record carries no FVoucherExpID; the record of an Update does.
    EXPECT_EQ(record->Value(QStringLiteral("FGroupID")).type(), Variant::Type::Int32);
    EXPECT_EQ(record->Value(QStringLiteral("FGroupID")).toInt32(), 2);
    EXPECT_EQ(record->Value(QStringLiteral("FIsCollect")).type(), Variant::Type::Int16);
    EXPECT_EQ(record->Value(QStringLiteral("FIsCollect")).toInt32(), 1);
    EXPECT_FALSE(record->contains(QStringLiteral("FVoucherExpID")));

    // A new ledger data object is refreshed, not the held one of the system profile.
    const RecordedCall refresh = host.log->of(QStringLiteral("Refresh")).at(0);
    EXPECT_EQ(refresh.argCount(), 0);
    EXPECT_NE(refresh.instance, host.log->of(QStringLiteral("SystemProfile")).at(0).instance);
    // The handle handed to CommitTask is the 7 that taskexec answered, passed by reference.
    EXPECT_EQ(host.log->of(QStringLiteral("CommitTask")).at(0).args[0].toInt32(), 7);
    EXPECT_TRUE(host.log->of(QStringLiteral("CommitTask")).at(0).byRef[0]);
}

// The library saved, but reading it again failed: that error is reported,
// and the fields go on showing the explanation as saved, not a note that
// it no longer exists; the next edit updates it.
TEST_F(EditTab, aSaveWhoseReloadFailsReportsItAndKeepsTheSavedExplanationShown)
{
    inWindow([this](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, 11);
        clickTool(window, "madd");
        typeInto(c.TxtEd[0], QStringLiteral(" 09 "));
        typeInto(c.TxtEd[1], QStringLiteral("新的摘要"));
        // Set only now, with the window open and the library already read, so that the failure
        // meets the reload after the save and not the opening.
        host.expInfo.fails(QStringLiteral("GetList"), 3, QStringLiteral("读不到摘要库"));
        clickTool(window, "msave");

        ASSERT_EQ(host.reporter->errors.size(), 1u);
        EXPECT_EQ(host.reporter->errors[0].description(), QStringLiteral("读不到摘要库"));
        // The id is known from Create although the list could not be read again. The fields show
        // the trimmed code, that is, the values as saved and not as typed.
        EXPECT_EQ(window.state().CurExpID, 100);
        EXPECT_EQ(c.TxtEd[0]->text(), QStringLiteral("09"));
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("新的摘要"));
        EXPECT_EQ(c.TxtEd[1]->placeholderText(), QString());
        EXPECT_TRUE(c.TxtEd[1]->isLocked());
        EXPECT_TRUE(toolEnabled(window, "medit"));

        clickTool(window, "medit");
        typeInto(c.TxtEd[1], QStringLiteral("改过的新摘要"));
        clickTool(window, "msave");
    });
    // The edit after the failed reload has to go to the id that Create gave out. A window that had
    // lost it would create a second row instead of updating this one.
    ASSERT_EQ(host.log->of(QStringLiteral("Update")).size(), 1u);
    EXPECT_EQ(host.log->of(QStringLiteral("Update")).at(0).args[1].toInt32(), 100);
    const auto saved = std::find_if(host.explanations.begin(), host.explanations.end(),
                                    [](const auto &e) { return e.id == 100; });
    ASSERT_NE(saved, host.explanations.end());
    EXPECT_EQ(saved->text, QStringLiteral("改过的新摘要"));
}

TEST_F(EditTab, savingAnEditUpdatesTheCurrentExplanationByReference)
{
    // Replaces the fixture's handler for this test. It changes no row and only writes another id
    // into the by-reference argument; 11 is a row of the sample library, so the reload finds it.
    // The window has to go on with this id and not with the 10 it sent.
    update.on(QStringLiteral("Update"), [](Args &args) {
        args[1].assign(qint32(11));  // the service hands back the id it kept
        return Variant(qint32(1));
    });
    inWindow([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, 10);
        clickTool(window, "medit");
        EXPECT_TRUE(c.chkQuitAdd->isEnabled());
        typeInto(c.TxtEd[1], QStringLiteral("出差伙食补助"));
        clickTool(window, "msave");
        EXPECT_EQ(window.state().CurExpID, 11);
    });
    EXPECT_EQ(host.log->of(QStringLiteral("taskexec")).at(0).args[1].toString(),
              QStringLiteral("Gl0705"));
    const RecordedCall call = host.log->of(QStringLiteral("Update")).at(0);
    ASSERT_EQ(call.argCount(), 3);
    // Only the first argument, the property string, goes by value; the id and the record go by
    // reference. The log holds the id as it was sent, so it reads 10 even though the handler
    // assigned 11.
    EXPECT_EQ(call.byRef, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(call.args[1].type(), Variant::Type::Int32);
    EXPECT_EQ(call.args[1].toInt32(), 10);
    const auto record = call.args[2].toObjectOf<framework::RecordFields>();
    EXPECT_EQ(record->Value(QStringLiteral("FVoucherExpID")).toInt32(), 10);
    EXPECT_EQ(record->Value(QStringLiteral("FExplanation")).toString(),
              QStringLiteral("出差伙食补助"));
    EXPECT_EQ(record->Value(QStringLiteral("FIsCollect")).toInt32(), 0);
}

// A host whose rows carry the version they were read at (FVersion) gets back
// the version the user saw: in the record of Update, and with Delete as a
// third argument, the row itself. A host without it gets the calls of before.
TEST_F(EditTab, theVersionOfTheRowGoesBackWithUpdateAndDeleteWhereTheHostGivesOne)
{
    // Gives the usual five columns and a version of ten times the id, so explanation 10 carries
    // 100.0. The fake's Update does not raise the version, which is why the Delete after the save
    // is expected to send the same number.
    host.expInfo.on(QStringLiteral("GetList"), [this](Args &) {
        auto recordset = std::make_shared<framework::MemoryRecordset>(
            QStringList{QStringLiteral("FVoucherExpID"), QStringLiteral("FNumber"),
                        QStringLiteral("FExplanation"), QStringLiteral("FGroupID"),
                        QStringLiteral("FIsCollect"), QStringLiteral("FVersion")});
        for (const LibraryHost::Explanation &e : host.explanations)
            recordset->addRow({e.id, e.number, e.text, e.groupId, e.collect, e.id * 10.0});
        return Variant(recordset);
    });
    // The one answer is for the delete's question; the save before it asks nothing.
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
    inWindow([](dialogs::frmNivlo &window) {
        editExplanation(window, 10);
        clickTool(window, "medit");
        typeInto(window.controls().TxtEd[1], QStringLiteral("出差伙食补助"));
        clickTool(window, "msave");
        clickTool(window, "mdel");
    });
    const auto record =
        host.log->of(QStringLiteral("Update")).at(0).args[2].toObjectOf<framework::RecordFields>();
    EXPECT_EQ(record->Value(QStringLiteral("FVersion")).toDouble(), 100.0);
    const RecordedCall remove = host.log->of(QStringLiteral("Delete")).at(0);
    // The third argument is there only because the rows have a version; with the plain sample
    // library the same delete has two.
    ASSERT_EQ(remove.argCount(), 3);
    const auto row = remove.args[2].toObjectOf<framework::RecordFields>();
    EXPECT_EQ(row->Value(QStringLiteral("FVoucherExpID")).toInt32(), 10);
    EXPECT_EQ(row->Value(QStringLiteral("FVersion")).toDouble(), 100.0);
}

// The window offers no edit while nothing is current; the edit tool handed
// to BarToolClick all the same starts a new explanation.
TEST_F(EditTab, anEditWithNothingCurrentCreatesUnderTheAddTask)
{
    inWindow([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        c.STab->setCurrentTab(1);
        // Handed directly to the window, because the tool is off while nothing is current and a
        // click on it would do nothing.
        window.BarToolClick(c.Bar->band(recordbar::kToolBandKey).tool(QStringLiteral("medit")));
        EXPECT_FALSE(c.chkQuitAdd->isEnabled());
        c.CombCd->setListIndex(0);
        typeInto(c.TxtEd[0], QStringLiteral("03"));
        typeInto(c.TxtEd[1], QStringLiteral("交通费"));
        clickTool(window, "msave");
        EXPECT_EQ(window.state().CurExpID, 100);
    });
    // Both the task and the write have to be those of an add: Gl0704 and Create, although the edit
    // tool started it.
    EXPECT_EQ(host.log->of(QStringLiteral("taskexec")).at(0).args[1].toString(),
              QStringLiteral("Gl0704"));
    EXPECT_EQ(host.log->count(QStringLiteral("Create")), 1);
    EXPECT_EQ(host.log->count(QStringLiteral("Update")), 0);
}

TEST_F(EditTab, cancellingAnAddShowsTheExplanationShownBefore)
{
    inWindow([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, 11);
        clickTool(window, "madd");
        typeInto(c.TxtEd[0], QStringLiteral("09"));
        ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Discard});
        // While an add is open the same tool is its cancel, so this second click ends the add and
        // does not begin another.
        clickTool(window, "madd");
        EXPECT_EQ(window.state().CurExpID, 11);
        EXPECT_EQ(c.TxtEd[0]->text(), QStringLiteral("02"));
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("报销差旅费"));
        EXPECT_TRUE(c.TxtEd[0]->isLocked());
    });
    // Neither beginning nor cancelling an add claims a task; the claim belongs to the save.
    EXPECT_EQ(host.log->count(QStringLiteral("taskexec")), 0);
}

// Ctrl+A and Ctrl+E select all in a text box elsewhere: pressed while adding
// or editing with typed changes, as any cancel of the toolbar, they ask
// first. Enter on the question goes back to the typed values; discard shows
// the explanation as it was, save writes it. Without changes a cancel just
// cancels.
TEST_F(EditTab, theCancelOfATypedAddOrEditAsksToSaveDiscardOrGoBack)
{
    const struct
    {
        const char *name;
        const char *start;
        std::function<void(dialogs::frmNivlo &)> cancel;
    } cancels[] = {
        {"ctrlAWhileAdding", "madd",
         [](dialogs::frmNivlo &) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
         }},
        {"ctrlEWhileEditing", "medit",
         [](dialogs::frmNivlo &) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
         }},
        {"clickOnCancelWhileAdding", "madd",
         [](dialogs::frmNivlo &window) { clickTool(window, "madd"); }},
    };
    // The number of the answer appears in the trace of a failure: 0 is going back with Enter, 1
    // discard, 2 save.
    enum class Answer { GoBackWithEnter, Discard, Save };
    for (const auto &cancel : cancels) {
        for (const Answer answer : {Answer::GoBackWithEnter, Answer::Discard, Answer::Save}) {
            SCOPED_TRACE(std::string(cancel.name) + " " + std::to_string(int(answer)));
            const bool adding = std::string_view(cancel.start) == "madd";
            // A pass that saves changes the library, so each of the nine passes starts from the
            // sample rows. The id counter is set back at the end of a pass for the same reason: a
            // saved add is expected to get 100 each time.
            host.fillSampleLibrary();
            QString asked;
            inWindow([&](dialogs::frmNivlo &window) {
                const dialogs::NivloControls &c = window.controls();
                editExplanation(window, 11);
                clickTool(window, cancel.start);
                if (adding)
                    typeInto(c.TxtEd[0], QStringLiteral("09"));
                typeInto(c.TxtEd[1], QStringLiteral("打出来的"));
                // Stays empty for the answer by Enter, so that the real message box opens and its
                // default button is put to the test. The other two answers are preset and open no
                // box; the text of the question is then read from asked().
                std::optional<ui::ScopedMessageBoxAnswers> preset;
                if (answer == Answer::GoBackWithEnter) {
                    nivlo::testing::whenMessageBoxShown([&asked](QMessageBox &box) {
                        asked = box.text();
                        nivlo::testing::pressOnBox(box, Qt::Key_Return);
                    });
                } else {
                    preset.emplace(std::deque{answer == Answer::Save ? ui::MessageAnswer::Save
                                                                     : ui::MessageAnswer::Discard});
                }
                cancel.cancel(window);
                if (preset && preset->asked().size() == 1)
                    asked = preset->asked()[0].text;

                EXPECT_EQ(asked, QStringLiteral("当前数据已修改，是否保存?"));
                switch (answer) {
                    case Answer::GoBackWithEnter:
                        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("打出来的"));
                        EXPECT_FALSE(c.TxtEd[1]->isLocked());
                        // Active again, as the window system makes it, the
                        // window gives the focus back to the field.
                        window.activateWindow();
                        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
                        EXPECT_EQ(QApplication::focusWidget(), c.TxtEd[1]);
                        EXPECT_TRUE(toolEnabled(window, "msave"));
                        break;
                    case Answer::Discard:
                        EXPECT_EQ(window.state().CurExpID, 11);
                        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("报销差旅费"));
                        EXPECT_TRUE(c.TxtEd[1]->isLocked());
                        break;
                    case Answer::Save:
                        // A saved add becomes current under its new id 100, while a saved edit
                        // stays with explanation 11.
                        EXPECT_EQ(window.state().CurExpID, adding ? 100 : 11);
                        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("打出来的"));
                        EXPECT_TRUE(c.TxtEd[1]->isLocked());
                        break;
                }
            });
            const auto saved = std::find_if(host.explanations.begin(), host.explanations.end(),
                                            [](const auto &e) { return e.text == u"打出来的"; });
            // Checked after the window has closed: the typed text is in the library only for the
            // answer save. After going back, the window is closed with the typed values still
            // open, and that must not write them either.
            EXPECT_EQ(saved != host.explanations.end(), answer == Answer::Save);
            if (saved != host.explanations.end()) {
                EXPECT_EQ(saved->id, adding ? 100 : 11);
            }
            nextId = 100;
        }
    }

    // Without changes the cancel asks nothing.
    ui::ScopedMessageBoxAnswers none;
    inWindow([](dialogs::frmNivlo &window) {
        editExplanation(window, 11);
        clickTool(window, "madd");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(window.controls().TxtEd[1]->isLocked());
        EXPECT_EQ(window.controls().TxtEd[1]->text(), QStringLiteral("报销差旅费"));
    });
    EXPECT_TRUE(none.asked().empty());
}

TEST_F(EditTab, deletingShowsTheRowBeforeOrTheNewFirst)
{
    // Sorted in, the library reads 10, 11, 12, 20, which makes 12 the third row.
    host.explanations.push_back({12, QStringLiteral("03"), QStringLiteral("机票"), 1, qint16(0)});
    sortExplanations();
    // Both cases end on explanation 11, but in different ways: after deleting 10 there is no row
    // before it, so the new first row is shown; after deleting 12 it is the row before.
    const struct
    {
        const char *name;
        qint32 deleted;
        qint32 shownAfter;
        QString codeAfter;
        QString asked;
    } cases[] = {
        {"first", 10, 11, QStringLiteral("02"), QStringLiteral("01 - 出差补助")},
        {"third", 12, 11, QStringLiteral("02"), QStringLiteral("03 - 机票")}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // The delete really removes the row from the fake's library, so a copy is kept and put
        // back for the next case.
        const auto library = host.explanations;
        ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
        inWindow([&test](dialogs::frmNivlo &window) {
            editExplanation(window, test.deleted);
            clickTool(window, "mdel");
            EXPECT_EQ(window.state().CurExpID, test.shownAfter);
            EXPECT_EQ(window.controls().TxtEd[0]->text(), test.codeAfter);
            EXPECT_EQ(window.controls().Tv->findNode(QStringLiteral("C%1").arg(test.deleted)), 0);
        });
        // Unlike a save, a delete does not refresh the ledger data; it goes from the commit
        // straight to reading the list.
        EXPECT_EQ(hostSequence(), (QStringList{"taskexec", "Delete", "CommitTask", "GetList"}));
        const RecordedCall call = host.log->of(QStringLiteral("Delete")).at(0);
        ASSERT_EQ(call.argCount(), 2);
        EXPECT_TRUE(call.byRef[1]);
        EXPECT_EQ(call.args[1].toInt32(), test.deleted);
        ASSERT_EQ(answers.asked().size(), 1u);
        const ui::MessageRequest &question = answers.asked()[0];
        // It names the explanation it deletes under the question.
        EXPECT_EQ(question.text, QStringLiteral("确定要删除当前数据吗?"));
        EXPECT_EQ(question.informativeText, test.asked);
        EXPECT_EQ(question.title, QStringLiteral("Orvane提示"));
        EXPECT_EQ(question.buttons, ui::MessageButtons::OkCancel);
        EXPECT_EQ(question.icon, ui::MessageIcon::Question);
        EXPECT_EQ(question.defaultAnswer, ui::MessageAnswer::Cancel);
        host.explanations = library;
    }
}

TEST_F(EditTab, deletingTheOnlyExplanationEmptiesAndLocksTheFields)
{
    // Keeps only the first sample row, explanation 10, so that the delete leaves an empty list.
    host.explanations.resize(1);
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
    inWindow([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, 10);
        clickTool(window, "mdel");
        EXPECT_TRUE(c.TxtEd[0]->text().isEmpty());
        EXPECT_TRUE(c.TxtEd[1]->text().isEmpty());
        EXPECT_TRUE(c.TxtEd[0]->isLocked());
        EXPECT_EQ(window.state().CurExpID, 0);
        for (const char *key : {"mfirst", "mprevious", "mnext", "mlast", "medit", "msave", "mdel"})
            EXPECT_FALSE(toolEnabled(window, key)) << key;
        EXPECT_TRUE(toolEnabled(window, "madd"));
    });
}

TEST_F(EditTab, aDeclinedDeleteEndsItsTaskAndChangesNothing)
{
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Cancel});
    inWindow([](dialogs::frmNivlo &window) {
        editExplanation(window, 20);
        clickTool(window, "mdel");
        EXPECT_EQ(window.controls().TxtEd[1]->text(), QStringLiteral("购买办公用品"));
        EXPECT_EQ(window.state().DeleteTask, 0);
    });
    // The task is claimed before the question is asked. Declining therefore has to end it again,
    // with no Delete in between and no reading of the list.
    EXPECT_EQ(hostSequence(), (QStringList{"taskexec", "CommitTask"}));
}

// The real box, not a preset answer: Enter on it must not delete.
TEST_F(EditTab, enterOnTheDeleteQuestionAnswersCancel)
{
    bool asked = false;
    inWindow([&asked](dialogs::frmNivlo &window) {
        editExplanation(window, 20);
        // Arranged before the click, since the box opens and has to be answered while clickTool is
        // still running. The flag proves that it came up at all; without it the checks inside
        // could be skipped unnoticed.
        nivlo::testing::whenMessageBoxShown([&asked](QMessageBox &box) {
            asked = true;
            EXPECT_EQ(box.text(), QStringLiteral("确定要删除当前数据吗?"));
            EXPECT_EQ(box.informativeText(), QStringLiteral("01 - 购买办公用品"));
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Orvane提示"));
            ASSERT_NE(box.button(QMessageBox::Ok), nullptr);
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Cancel));
            nivlo::testing::pressOnBox(box, Qt::Key_Return);
        });
        clickTool(window, "mdel");
        EXPECT_EQ(window.controls().TxtEd[1]->text(), QStringLiteral("购买办公用品"));
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(hostSequence(), (QStringList{"taskexec", "CommitTask"}));
}

TEST_F(EditTab, aDeleteWithNothingCurrentClaimsNothing)
{
    ui::ScopedMessageBoxAnswers answers;
    inWindow([](dialogs::frmNivlo &window) {
        window.controls().STab->setCurrentTab(1);
        // Called directly because the delete tool is off with nothing current. The method has to
        // return before the claim, so neither a task nor a question appears.
        window.DeleteRecord();
    });
    EXPECT_EQ(hostSequence(), QStringList());
    EXPECT_TRUE(answers.asked().empty());
}

TEST_F(EditTab, aRefusedClaimShowsTheConflictAndWritesAndReloadsNothing)
{
    // A handle of 0 means that another user holds a conflicting task.
    claimAnswer = qint32(0);
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Discard});
    inWindow([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, 10);
        clickTool(window, "medit");
        typeInto(c.TxtEd[1], QStringLiteral("改过的"));
        clickTool(window, "msave");
        // The edit stays open with the typed text; its cancel shows the stored one.
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("改过的"));
        EXPECT_FALSE(c.TxtEd[1]->isLocked());
        EXPECT_TRUE(toolEnabled(window, "msave"));
        // With the edit still open this click is its cancel, and as text was typed it uses the
        // prepared Discard.
        clickTool(window, "medit");
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("出差补助"));
        clickTool(window, "mdel");
    });
    // One claim is from the save and one from the delete. No CommitTask follows either, as a
    // refused claim gives no handle to end.
    EXPECT_EQ(hostSequence(), (QStringList{"taskexec", "taskexec"}));
    // Only the cancel of the typed edit asked: the refused delete asks nothing.
    EXPECT_EQ(answers.asked().size(), 1u);
    ASSERT_EQ(host.reporter->errors.size(), 2u);
    for (const automation::Error &error : host.reporter->errors) {
        EXPECT_EQ(error.number(), 16390);
        EXPECT_EQ(error.description(),
                  QStringLiteral("当前使用的功能与其他用户有冲突,目前无法使用!"));
    }
}

TEST_F(EditTab, aFailingWriteIsReportedAndItsTaskStillEnded)
{
    // The fake fails on any Create, whatever the code. The 01 typed below only makes the case a
    // lifelike one.
    update.fails(QStringLiteral("Create"), 5001, QStringLiteral("代码已存在"));
    inWindow([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, 10);
        clickTool(window, "madd");
        typeInto(c.TxtEd[0], QStringLiteral("01"));
        typeInto(c.TxtEd[1], QStringLiteral("重复"));
        clickTool(window, "msave");
        EXPECT_EQ(window.state().SaveTask, 0);
        EXPECT_EQ(c.TxtEd[0]->text(), QStringLiteral("01"));
        EXPECT_FALSE(c.TxtEd[0]->isLocked());
        EXPECT_TRUE(toolEnabled(window, "msave"));
    });
    // The commit follows the failed Create, so the task does not stay claimed. Refresh and GetList
    // are missing because nothing was written, and the fields stay open for another try.
    EXPECT_EQ(hostSequence(), (QStringList{"taskexec", "Create", "CommitTask"}));
    ASSERT_EQ(host.reporter->errors.size(), 1u);
    EXPECT_EQ(host.reporter->errors[0].description(), QStringLiteral("代码已存在"));
}

TEST_F(EditTab, printHandsTheListingToTheNotationComponent)
{
    inWindow([](dialogs::frmNivlo &window) {
        // Hidden first so that the next check means something: printing has to bring the tree back
        // into view.
        window.controls().Tv->hide();
        window.controls().btnPrint->click();
        EXPECT_TRUE(window.controls().Tv->isVisible());
    });
    const auto calls = host.log->of(QStringLiteral("Text"), framework::HostNames::kNotation);
    ASSERT_EQ(calls.size(), 1u);
    // Text is set as a property and not called as a method. The listing has a heading, then each
    // group followed by its rows as code and text, with CR LF at the end of each line.
    EXPECT_EQ(calls[0].kind, automation::CallKind::PropertyPut);
    EXPECT_EQ(calls[0].args[0].toString(),
              QStringLiteral("凭证摘要库：编码 - 摘要\r\n"
                             "摘要类别：差旅费\r\n01 - 出差补助\r\n02 - 报销差旅费\r\n"
                             "摘要类别：办公费\r\n01 - 购买办公用品\r\n"));
    const auto shown = host.log->of(QStringLiteral("ShowDialog"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args, std::vector<Variant>{Variant(QStringLiteral("凭证摘要"))});
    // The text has to be set before the dialog is shown, and these two are the only calls the
    // component gets.
    EXPECT_EQ(host.log->sequence().filter(QStringLiteral("OVNotation")),
              (QStringList{"OVNotation.Notation.Text", "OVNotation.Notation.ShowDialog"}));
}

TEST_F(EditTab, aFailingNotationComponentIsReported)
{
    // The component cannot even be created, so the error comes from creating the object and not
    // from a call to it. It has to reach the reporter once and not leave the click as an
    // exception.
    notation.failCreation();
    inWindow([](dialogs::frmNivlo &window) { window.controls().btnPrint->click(); });
    ASSERT_EQ(host.reporter->errors.size(), 1u);
    EXPECT_EQ(host.reporter->errors[0].number(), automation::ErrorCode::CannotCreateObject);
}

}  // namespace
