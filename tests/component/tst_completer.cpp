// SPDX-License-Identifier: Apache-2.0
// ExplanationCompleter in a client's own line edit, driven with real keys
// and clicks: what the list under the editor shows, what each key takes or
// leaves, what a pick sets and records, when the library is read, and the
// late-bound face a client reaches by registered name.
#include "nivlo/automation/Error.h"
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/component/ExpView.h"
#include "nivlo/component/ExplanationCompleter.h"
#include "nivlo/dialogs/UserSettings.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/ui/HighlightList.h"
#include "nivlo/ui/WidgetObject.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace nivlo;
using nivlo::automation::Variant;
using nivlo::testing::FakeComponent;
using nivlo::testing::pickRow;
using nivlo::testing::typeKeys;

namespace {

// Types into a line edit and checks the completer through what a user and the host would notice:
// the list's rows, the editor's text, the focus, the collect flag and the calls written to the
// host's log. Keys change the text, the completer fills its popup from the library, and a pick
// goes back into the editor and is recorded with the pick history service. The helpers here read
// the popup as a HighlightList, so they compare the texts of its rows.
QStringList shownTexts(const QListView *popup)
{
    const auto &list = *qobject_cast<const ui::HighlightList *>(popup);
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts << list.row(row).text;
    return texts;
}

// Gives an empty text when no row is current, since a negative row must not be looked up.
QString currentText(const QListView *popup)
{
    const auto &list = *qobject_cast<const ui::HighlightList *>(popup);
    return list.currentRow() < 0 ? QString() : list.row(list.currentRow()).text;
}

// A client's window with one line edit, which has the focus, on the sample
// library of the test host, with a pick history service.
class CompleterFixture : public ::testing::Test
{
protected:
    // Attaching comes last, when the library is filled, the pick service answers and the editor is
    // on screen with the focus.
    void SetUp() override
    {
        host.fillSampleLibrary();
        bool cleared = false;
        // The flag lives outside the fixture and would carry over from an earlier test, so each
        // test starts with it off.
        component::gvch::SetCollectFlag(cleared);
        // The handler reads history when it is called, not now, so a test can still fill it before
        // its first key.
        picks.on(QStringLiteral("GetList"), [this](automation::Args &) {
            auto list = std::make_shared<framework::RecordList>();
            for (const framework::RecordFieldsPtr &row : history)
                list->append(row);
            return Variant(list);
        });
        (new QVBoxLayout(&window))->addWidget(editor);
        window.resize(300, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        editor->setFocus();
        completer.attach(editor);
    }

    // Keys go to the editor even while the list is open, as they do for a user whose focus stays
    // there.
    void press(Qt::Key key) { QTest::keyClick(editor, key); }

    nivlo::testing::LibraryHost host;
    // Initialised with host.log, so host must be declared before it.
    FakeComponent picks{framework::HostNames::kExpPicks, host.log};
    std::vector<framework::RecordFieldsPtr> history;
    QWidget window;
    // The window is its parent and deletes it, so window must be declared first.
    QLineEdit *editor = new QLineEdit(&window);
    // Declared last and so destroyed first, while the editor it is attached to still exists.
    component::ExplanationCompleter completer;
};

TEST_F(CompleterFixture, typingListsTheMatchesUnderTheEditorAndEnterTakesTheCurrentOne)
{
    QSignalSpy returnPressed(editor, &QLineEdit::returnPressed);
    QSignalSpy accepted(&completer, &component::ExplanationCompleter::accepted);
    typeKeys(QStringLiteral("0"));
    const QListView *popup = completer.popup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(shownTexts(popup),
              (QStringList{QStringLiteral("01 - 出差补助"), QStringLiteral("02 - 报销差旅费"),
                           QStringLiteral("01 - 购买办公用品")}));
    // The popup's position is in screen coordinates, so the editor's lower left corner is mapped
    // to the screen before comparing.
    EXPECT_EQ(popup->geometry().topLeft(), editor->mapToGlobal(QPoint(0, editor->height())));
    EXPECT_EQ(QApplication::focusWidget(), editor) << "typing stays in the editor";
    // The list opens with its first row current, so Down, Down, Up goes through rows 1 and 2 back
    // to row 1, the second text.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    EXPECT_EQ(currentText(popup), QStringLiteral("02 - 报销差旅费"));
    press(Qt::Key_Return);
    EXPECT_EQ(editor->text(), QStringLiteral("报销差旅费"));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(returnPressed.count(), 1) << "Enter went on to the editor";
    ASSERT_EQ(accepted.count(), 1);
    // The signal's first argument is the id of the explanation taken, the same 11 that is recorded
    // below.
    EXPECT_EQ(accepted.at(0).at(0).toInt(), 11);
    // As a pick confirmed in the window: its collect flag, and its pick recorded.
    EXPECT_TRUE(component::gvch::GetCollectFlag());
    const auto records = host.log->of(QStringLiteral("Record"), framework::HostNames::kExpPicks);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].args, (std::vector<Variant>{host.propsString, qint32(11)}));
    EXPECT_TRUE(host.reporter->errors.empty());
}

TEST_F(CompleterFixture, tabTakesAnInputMethodsWordAndEscLeavesWhatWasTyped)
{
    // Starts with the flag on, the opposite of SetUp, so that a pick which leaves it alone can be
    // told from one which clears it.
    bool collect = true;
    component::gvch::SetCollectFlag(collect);
    // An input method commits whole words without a key press for each character, so the list has
    // to follow the text rather than the keys.
    QInputMethodEvent committing;
    committing.setCommitString(QStringLiteral("购买"));
    QApplication::sendEvent(editor, &committing);
    ASSERT_EQ(shownTexts(completer.popup()), QStringList{QStringLiteral("01 - 购买办公用品")});
    press(Qt::Key_Tab);
    EXPECT_EQ(editor->text(), QStringLiteral("购买办公用品"));
    EXPECT_TRUE(component::gvch::GetCollectFlag()) << "FIsCollect 2 leaves the flag";

    // Tab may have moved the focus on, and the list needs it in the editor.
    editor->setFocus();
    editor->clear();
    typeKeys(QStringLiteral("cl"));
    ASSERT_TRUE(completer.popup()->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(completer.popup()->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("cl"));
    EXPECT_EQ(QApplication::focusWidget(), editor);
    press(Qt::Key_Return);
    EXPECT_EQ(editor->text(), QStringLiteral("cl")) << "Enter without the list takes nothing";
    // The one record comes from the Tab pick; neither Esc nor the Enter after it added another.
    EXPECT_EQ(host.log->count(QStringLiteral("Record")), 1);
}

TEST_F(CompleterFixture, aClickTakesTheRowClickedAndNothingFoundShowsNothing)
{
    typeKeys(QStringLiteral("0"));
    QListView *popup = completer.popup();
    // visualRect answers in viewport coordinates, which is why the click goes to the viewport and
    // not to the popup itself.
    const QRect third = popup->visualRect(popup->model()->index(2, 0));
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(editor->text(), QStringLiteral("购买办公用品"));
    EXPECT_FALSE(popup->isVisible());
    editor->clear();
    typeKeys(QStringLiteral("没有这条"));
    EXPECT_FALSE(popup->isVisible());
    editor->clear();
    typeKeys(QStringLiteral("0"));
    ASSERT_TRUE(popup->isVisible());
    editor->clearFocus();
    EXPECT_FALSE(popup->isVisible()) << "the list goes with the focus";
}

TEST_F(CompleterFixture, ranksAsTheWindowDoesWithTheUsersPicksAndFuzzySetting)
{
    // Explanation 11 is the travel claim numbered 02. Its earlier picks lift it above 01, although
    // 01 comes first in the list for the key 0 when there is no history.
    history = {pickRow(11, 3, 1.7e12)};
    typeKeys(QStringLiteral("差"));
    EXPECT_EQ(shownTexts(completer.popup()),
              (QStringList{QStringLiteral("02 - 报销差旅费"), QStringLiteral("01 - 出差补助")}));
    editor->clear();
    // The first syllable lacks the h of chuchai, so it matches nothing until the fuzzy setting is
    // on.
    typeKeys(QStringLiteral("cuchai"));
    EXPECT_FALSE(completer.popup()->isVisible());
    // Changed while the completer is attached; the next typing must follow the new setting without
    // a reload.
    dialogs::UserSettings::setFuzzyPinyin(true);
    editor->clear();
    typeKeys(QStringLiteral("cuchai"));
    EXPECT_EQ(shownTexts(completer.popup()), QStringList{QStringLiteral("01 - 出差补助")});
}

TEST_F(CompleterFixture, readsTheLibraryOnceUntilReloadedAndReportsAFailingRead)
{
    // Counts the library's GetList calls alone; the pick service answers a GetList too, but under
    // another host name.
    const auto reads = [this] {
        return host.log->count(QStringLiteral("GetList"), framework::HostNames::kExpInfo);
    };
    EXPECT_EQ(reads(), 0) << "nothing read before it is needed";
    typeKeys(QStringLiteral("01"));
    EXPECT_EQ(reads(), 1);
    auto *another = new QLineEdit(&window);
    window.layout()->addWidget(another);
    another->show();
    // Attaching moves the completer to the new editor and lets go of the one before, while the
    // library already read is kept.
    completer.attach(another);
    another->setFocus();
    typeKeys(QStringLiteral("0"));
    EXPECT_EQ(reads(), 1) << "a new editor uses what was read a moment ago";
    QTest::keyClick(another, Qt::Key_Escape);
    editor->setFocus();
    editor->clear();
    typeKeys(QStringLiteral("0"));
    EXPECT_FALSE(completer.popup()->isVisible()) << "the editor before no longer completes";

    // The completer works on what it has read, so the new row can be found only after reload.
    host.explanations.push_back({21, QStringLiteral("03"), QStringLiteral("打印纸"), 2, qint16(0)});
    completer.reload();
    another->setFocus();
    another->clear();
    typeKeys(QStringLiteral("打印"));
    EXPECT_EQ(reads(), 2);
    EXPECT_EQ(shownTexts(completer.popup()), QStringList{QStringLiteral("03 - 打印纸")});

    // The reload that follows meets an error. The rows of the second read stay in use, so the same
    // text still finds its match, and a further key does not report the failure again.
    host.expInfo.fails(QStringLiteral("GetList"), 3704, QStringLiteral("no connection"));
    completer.reload();
    another->setFocus();
    another->clear();
    typeKeys(QStringLiteral("打印"));
    ASSERT_EQ(host.reporter->errors.size(), 1u);
    EXPECT_EQ(host.reporter->errors[0].number(), 3704);
    EXPECT_TRUE(completer.popup()->isVisible()) << "what was read before still completes";
    typeKeys(QStringLiteral("纸"));
    EXPECT_EQ(host.reporter->errors.size(), 1u) << "one report, not one per key";
}

TEST_F(CompleterFixture, isCreatedByItsRegisteredNameAndAttachedLateBound)
{
    automation::Registry registry;
    component::registerComponentClasses(registry);
    const automation::ObjectPtr late =
        registry.create(QStringLiteral("nivlo.explanationcompleter"));
    // The fixture's own completer lets go of the editor first; otherwise two completers would
    // answer the same keys.
    completer.attach(nullptr);
    late->call(QStringLiteral("Attach"), {ui::widgetToVariant(editor)});
    // Stays 0 until something has been accepted.
    EXPECT_EQ(late->get(QStringLiteral("AcceptedID")).toInt32(), 0);
    typeKeys(QStringLiteral("chailv"));
    press(Qt::Key_Return);
    EXPECT_EQ(editor->text(), QStringLiteral("报销差旅费"));
    EXPECT_EQ(late->get(QStringLiteral("AcceptedID")).toInt32(), 11);
    EXPECT_EQ(late->get(QStringLiteral("AcceptedText")).toString(), QStringLiteral("报销差旅费"));
    // The view is a separate object, yet it sees the flag that the pick turned on, so the flag is
    // shared and not kept in the completer.
    const automation::ObjectPtr view = registry.create(framework::HostNames::kExpView);
    EXPECT_TRUE(view->call(QStringLiteral("NivloIsCollect")).toBool());

    // Called without an argument, Attach detaches, as attach does with a null pointer.
    late->call(QStringLiteral("Attach"));
    editor->clear();
    typeKeys(QStringLiteral("chailv"));
    press(Qt::Key_Return);
    EXPECT_EQ(editor->text(), QStringLiteral("chailv")) << "attached to nothing";
    try {
        // The window is a widget but no line edit, so it must be refused with an error and not
        // quietly taken as a detach.
        late->call(QStringLiteral("Attach"), {ui::widgetToVariant(&window)});
        ADD_FAILURE() << "a window that is no line edit was taken";
    } catch (const automation::Error &error) {
        EXPECT_EQ(error.number(), automation::ErrorCode::TypeMismatch);
    }
}

}  // namespace
