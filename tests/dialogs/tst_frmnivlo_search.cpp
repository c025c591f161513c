// SPDX-License-Identifier: Apache-2.0
// The library window's search, its pick history and its resizing, driven
// with real key and mouse events.
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/dialogs/LibrarySearch.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/ui/CheckBox.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/HighlightList.h"
#include "nivlo/ui/SearchBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeView.h"
#include "nivlo/ui/Twips.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace nivlo;
using nivlo::automation::Variant;
using nivlo::testing::clickNode;
using nivlo::testing::expandGroup;
using nivlo::testing::FakeComponent;
using nivlo::testing::pickRow;
using nivlo::testing::typeKeys;
using nivlo::testing::whenShown;

namespace {

// The focus widget is looked up at each call, so a key sent after the focus has moved from the
// tree to the search box goes to the box. Some widget must hold the focus when this is called.
void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

// The texts come in row order, so comparing them with an expected list checks the ranking of the
// results as well as which ones were found.
QStringList resultTexts(const ui::HighlightList &list)
{
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts << list.row(row).text;
    return texts;
}

// Node 0 stands for no selection and gives an empty string. The keys compared in these tests are a
// letter and an id, such as K1 for a group and C10 for an explanation.
QString selectedKey(const ui::TreeView &tree)
{
    return tree.selectedNode() == 0 ? QString() : tree.nodeKey(tree.selectedNode());
}

// A negative current row means that nothing is highlighted and gives an empty string, so a test
// can tell an empty list from a wrong highlight.
QString currentResult(const ui::HighlightList &list)
{
    return list.currentRow() < 0 ? QString() : list.row(list.currentRow()).text;
}

// Each test scripts the window first and opens it second: whenShown takes what to do in the
// window, and the PickExpText or PickExpObject call after it opens the window, runs those steps
// and returns once it has closed. A whenShown without such a call after it would check nothing.
class LibrarySearchFixture : public ::testing::Test
{
protected:
    // The collect flag is kept by the component and not by the fixture, so a value left by an
    // earlier test would carry over if it were not cleared here.
    void SetUp() override
    {
        host.fillSampleLibrary();
        bool cleared = false;
        component::gvch::SetCollectFlag(cleared);
    }

    // Tests change its explanations and propsString directly to alter what the next opening or
    // refresh sees, and read its reporter and log to check what the window did.
    nivlo::testing::LibraryHost host;
};

// One round for each way of confirming. All rounds leave the same second result current, so they
// must all return the same text.
TEST_F(LibrarySearchFixture, typingInTheTreeSearchesAndEachWayOfConfirmingPicksTheCurrentResult)
{
    enum class Confirm { Enter, Ok, DoubleClick };
    for (const Confirm how : {Confirm::Enter, Confirm::Ok, Confirm::DoubleClick}) {
        SCOPED_TRACE(int(how));
        whenShown([how](dialogs::frmNivlo &window) {
            const dialogs::NivloControls &c = window.controls();
            // A failed ASSERT leaves only this lambda; the checks after the window has closed
            // still run.
            ASSERT_EQ(QApplication::focusWidget(), c.Tv);
            typeKeys(QStringLiteral("0"));
            EXPECT_EQ(QApplication::focusWidget(), c.TxtFind) << "typing went to the box";
            EXPECT_EQ(c.TxtFind->text(), QStringLiteral("0"));
            EXPECT_FALSE(c.Tv->isVisible());
            ASSERT_TRUE(c.LstFound->isVisible());
            EXPECT_EQ(c.LstFound->geometry(), c.Tv->geometry()) << "in the tree's place";
            EXPECT_EQ(resultTexts(*c.LstFound), (QStringList{QStringLiteral("01 - 出差补助"),
                                                             QStringLiteral("02 - 报销差旅费"),
                                                             QStringLiteral("01 - 购买办公用品")}));
            EXPECT_EQ(currentResult(*c.LstFound), QStringLiteral("01 - 出差补助"));
            // Of the three results, row 0 starts as the current one; Down, Down, Up goes 0, 1, 2,
            // 1 and ends on the second. The keys are sent to the box, which has the focus, and
            // still move the highlight in the list.
            press(Qt::Key_Down);
            press(Qt::Key_Down);
            press(Qt::Key_Up);
            EXPECT_EQ(currentResult(*c.LstFound), QStringLiteral("02 - 报销差旅费"));
            EXPECT_EQ(QApplication::focusWidget(), c.TxtFind) << "moving kept the focus";
            switch (how) {
                case Confirm::Enter:
                    press(Qt::Key_Return);
                    break;
                case Confirm::Ok:
                    QTest::mouseClick(c.btnOk, Qt::LeftButton);
                    break;
                case Confirm::DoubleClick: {
                    // Row 1 is the one the arrow keys left current. A click needs a position in
                    // the viewport, so the row's rectangle is taken from the view and its centre
                    // is used.
                    const QRect row = c.LstFound->visualRect(c.LstFound->model()->index(1, 0));
                    nivlo::testing::doubleClickAt(c.LstFound->viewport(), row.center());
                    break;
                }
            }
        });
        // The pick returns the explanation's text alone, without the number and the " - " that the
        // result list puts before it.
        EXPECT_EQ(component::gvch::PickExpText(), QStringLiteral("报销差旅费"));
        // SetUp cleared the flag, so the first round sees the confirmed pick turn it from false to
        // true.
        EXPECT_TRUE(component::gvch::GetCollectFlag());
        EXPECT_TRUE(host.reporter->errors.empty());
    }
}

// What an input method sends a widget: a composition, then what it commits.
void compose(QWidget *widget, const QString &preedit, const QString &commit = {})
{
    // An event with a preedit and no commit string leaves the composition open, which is the state
    // a test sees when it passes no commit text.
    QInputMethodEvent composing(preedit, {});
    QApplication::sendEvent(widget, &composing);
    if (commit.isEmpty())
        return;
    // This event carries no preedit, so it ends the composition in the same step that delivers the
    // committed text.
    QInputMethodEvent committing;
    committing.setCommitString(commit);
    QApplication::sendEvent(widget, &committing);
}

// The compositions that reach a widget.
class CompositionRecorder : public QObject
{
public:
    // The widget does not own the recorder. Qt drops an event filter when the filter object is
    // destroyed, so a recorder may live on the stack for as long as a test needs it.
    explicit CompositionRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QStringList preedits;

protected:
    // Returning false lets the event go on to the widget, so recording does not change what is
    // tested. A commit event is recorded too, as an empty entry, so a test comparing the whole
    // list should do so before anything is committed.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod)
            preedits << static_cast<QInputMethodEvent *>(event)->preeditString();
        return false;
    }
};

// The window of a large library is used before its search is built: the
// index is built after the first activation, a slice at a time; a query
// typed meanwhile is answered at once, and without one the index is built
// by itself.
TEST_F(LibrarySearchFixture, aLargeLibraryIsUsedBeforeItsSearchIsBuilt)
{
    constexpr qint32 kCount = 100000;
    host.explanations.clear();
    // Ids run from 1 and numbers are padded to six digits, so id 99999 has the number 099999. Odd
    // ids go to group 2 and even ones to group 1.
    for (qint32 id = 1; id <= kCount; ++id)
        host.explanations.push_back({id, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')),
                                     QStringLiteral("支付第%1号货款").arg(id), 1 + id % 2,
                                     qint16(0)});
    whenShown([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        // The tree is complete before the search is: it holds a node for each explanation and
        // three more that are not explanations.
        EXPECT_EQ(c.Tv->nodeCount(), kCount + 3);
        EXPECT_EQ(QApplication::focusWidget(), c.Tv);
        // This must be checked before anything is typed, because a query has the index built at
        // once, as the check after the typing shows.
        EXPECT_FALSE(window.search().isIndexBuilt());
        typeKeys(QStringLiteral("第99999号"));
        EXPECT_TRUE(window.search().isIndexBuilt());
        EXPECT_EQ(resultTexts(*c.LstFound), QStringList{QStringLiteral("099999 - 支付第99999号货款")});
        // The first Esc empties the box and the second, with the box empty, cancels the window, so
        // the pick returns an empty string.
        press(Qt::Key_Escape);
        press(Qt::Key_Escape);
    });
    EXPECT_EQ(component::gvch::PickExpText(), QString());
    whenShown([](dialogs::frmNivlo &window) {
        // Nothing is typed in this opening. qWaitFor keeps the event loop running while it waits,
        // which lets the slices be worked off; it gives up after 30 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window.search().isIndexBuilt(); }, 30000));
        window.hideForm();
    });
    component::gvch::PickExpText();
    EXPECT_TRUE(host.reporter->errors.empty());
}

// The tree has the focus when the composition starts, so it must answer the input method and pass
// the composition on to the box without giving up the focus until text is committed.
TEST_F(LibrarySearchFixture, anInputMethodInTheTreeComposesInTheBoxAndItsTextSearches)
{
    whenShown([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        ASSERT_EQ(QApplication::focusWidget(), c.Tv);
        const CompositionRecorder box(c.TxtFind);
        // The input method asks the tree where the text goes: at the box.
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle);
        QApplication::sendEvent(c.Tv, &query);
        EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
        // The rectangle is in the tree's own coordinates, so its centre is mapped to the screen
        // and from there into the box before the two are compared.
        const QRect cursor = query.value(Qt::ImCursorRectangle).toRect();
        EXPECT_TRUE(c.TxtFind->rect().contains(
            c.TxtFind->mapFromGlobal(c.Tv->mapToGlobal(cursor.center()))));

        compose(c.Tv, QStringLiteral("goum"));
        EXPECT_EQ(box.preedits, QStringList{QStringLiteral("goum")})
            << "the composition shows in the box";
        // Text that is still being composed is not part of what text() returns, so no search has
        // started yet and the tree stays in view.
        EXPECT_TRUE(c.TxtFind->text().isEmpty()) << "nothing typed as Latin letters";
        EXPECT_EQ(QApplication::focusWidget(), c.Tv) << "the composition is not cut short";
        EXPECT_TRUE(c.Tv->isVisible());

        compose(c.Tv, QStringLiteral("goumai"), QStringLiteral("购买"));
        EXPECT_EQ(c.TxtFind->text(), QStringLiteral("购买"));
        // Only the commit moves the focus to the box. Moving it during the composition would have
        // ended that composition.
        EXPECT_EQ(QApplication::focusWidget(), c.TxtFind);
        EXPECT_EQ(resultTexts(*c.LstFound), QStringList{QStringLiteral("01 - 购买办公用品")});
        // Composing on in the box itself narrows what was found.
        compose(c.TxtFind, QStringLiteral("ban"), QStringLiteral("办公"));
        // The second commit is inserted after the first, so the box holds both parts and the
        // search runs on the whole text.
        EXPECT_EQ(c.TxtFind->text(), QStringLiteral("购买办公"));
        EXPECT_EQ(resultTexts(*c.LstFound), QStringList{QStringLiteral("01 - 购买办公用品")});
        press(Qt::Key_Return);
    });
    EXPECT_EQ(component::gvch::PickExpText(), QStringLiteral("购买办公用品"));
}

// Three openings: the setting is turned on in the first, found on again in the second, and off in
// the third, which is opened as a different user.
TEST_F(LibrarySearchFixture, fuzzyPinyinIsTheUsersOwnSettingRememberedAcrossOpenings)
{
    // 出差 is chu chai: cu for chu only with fuzzy pinyin.
    whenShown([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        EXPECT_FALSE(c.chkFuzzy->isChecked()) << "off until the user turns it on";
        typeKeys(QStringLiteral("cuchai"));
        EXPECT_EQ(c.LstFound->rowCount(), 0);
        // The text stays in the box while the setting changes, so the result that appears shows
        // that the click itself repeats the search.
        QTest::mouseClick(c.chkFuzzy, Qt::LeftButton);
        EXPECT_EQ(resultTexts(*c.LstFound), QStringList{QStringLiteral("01 - 出差补助")});
        // The click may have left the focus on the check box, and Return has to go to the search
        // box to confirm the result.
        c.TxtFind->setFocus();
        press(Qt::Key_Return);
    });
    EXPECT_EQ(component::gvch::PickExpText(), QStringLiteral("出差补助"));
    whenShown([](dialogs::frmNivlo &window) {
        EXPECT_TRUE(window.controls().chkFuzzy->isChecked());
        typeKeys(QStringLiteral("cuchai"));
        EXPECT_EQ(window.controls().LstFound->rowCount(), 1);
        window.hideForm();
    });
    component::gvch::PickExpText();
    // The setting is kept per user, and the user comes from this string, so changing it is enough
    // to make the next opening someone else's.
    host.propsString = QStringLiteral("UserID=17;UserName=李华;Language=CHS;AcctDB=demo");
    whenShown([](dialogs::frmNivlo &window) {
        EXPECT_FALSE(window.controls().chkFuzzy->isChecked()) << "another user's own setting";
        window.hideForm();
    });
    component::gvch::PickExpText();
}

// The same explanation, C20 in group K2, is picked once by searching and once in the tree, and the
// two returned objects are compared.
TEST_F(LibrarySearchFixture, aResultPickedReturnsTheSameObjectAsThePickInTheTree)
{
    whenShown([](dialogs::frmNivlo &) {
        typeKeys(QStringLiteral("购买"));
        press(Qt::Key_Return);
    });
    const framework::ReturnCollectionPtr found = component::gvch::PickExpObject();
    whenShown([](dialogs::frmNivlo &window) {
        expandGroup(*window.controls().Tv, QStringLiteral("K2"));
        clickNode(*window.controls().Tv, QStringLiteral("C20"));
        press(Qt::Key_Return);
    });
    const framework::ReturnCollectionPtr picked = component::gvch::PickExpObject();
    ASSERT_TRUE(found->Returned());
    EXPECT_EQ(found->ReturnValue().toString(), picked->ReturnValue().toString());
    const auto foundRow = std::dynamic_pointer_cast<framework::RecordFields>(found->ReturnObject());
    const auto pickedRow =
        std::dynamic_pointer_cast<framework::RecordFields>(picked->ReturnObject());
    // A cast gives null when the returned object is not a record, so both are checked before they
    // are dereferenced below.
    ASSERT_TRUE(foundRow && pickedRow);
    // The picks come from two separate openings, so the records are compared field by field and
    // not by pointer.
    for (const char *field : {"FVoucherExpID", "FNumber", "FExplanation", "FGroupID", "FIsCollect"})
        EXPECT_EQ(foundRow->Value(QString::fromLatin1(field)),
                  pickedRow->Value(QString::fromLatin1(field)))
            << field;
    EXPECT_FALSE(component::gvch::GetCollectFlag()) << "an object pick leaves the collect flag";
}

TEST_F(LibrarySearchFixture, resultsShowTheGroupAndEmphasiseWhatMatched)
{
    // In "02 - 报销差旅费" the text begins after "02 - ", 差旅 at its third character.
    const struct
    {
        const char16_t *typed;
        // A span is a start and a length in characters of the shown text, not of what was typed.
        // "02 - " takes 5 characters and 报销 two more, so 差旅 is {7, 2}; the pinyin initials "cl"
        // mark the same two characters.
        QList<ui::TextSpan> spans;
    } cases[] = {
        {u"差旅", {{7, 2}}},
        {u"cl", {{7, 2}}},
        {u"02", {{0, 2}}},
    };
    for (const auto &c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        // Capturing by reference is sound here because the pick at the end of the same round runs
        // the lambda while typed and c still exist.
        whenShown([&](dialogs::frmNivlo &window) {
            typeKeys(typed);
            const ui::HighlightList &list = *window.controls().LstFound;
            ASSERT_EQ(list.rowCount(), 1);
            EXPECT_EQ(list.row(0).text, QStringLiteral("02 - 报销差旅费"));
            // The detail is the name of the explanation's group, shown apart from the text, so the
            // spans do not count it.
            EXPECT_EQ(list.row(0).detail, QStringLiteral("差旅费"));
            EXPECT_EQ(list.row(0).spans, c.spans);
            window.hideForm();
        });
        component::gvch::PickExpText();
    }
}

// Esc works in two steps: with text in the box it only ends the search, and with the box empty it
// cancels the window.
TEST_F(LibrarySearchFixture, escEmptiesTheBoxAndGivesTheTreeBackAsItWasThenCancels)
{
    // The flag is set to true beforehand so that the check at the end can tell a flag left alone
    // from one that was cleared.
    bool collect = true;
    component::gvch::SetCollectFlag(collect);
    whenShown([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        // K1 is opened and C10 selected before the search, while the result found lies in K2. If
        // searching touched the tree, the checks after Esc would find another selection or K2
        // expanded.
        expandGroup(*c.Tv, QStringLiteral("K1"));
        clickNode(*c.Tv, QStringLiteral("C10"));
        typeKeys(QStringLiteral("购买"));
        EXPECT_EQ(currentResult(*c.LstFound), QStringLiteral("01 - 购买办公用品"));
        press(Qt::Key_Escape);
        EXPECT_TRUE(window.isVisible()) << "the first Esc only empties the box";
        EXPECT_TRUE(c.TxtFind->text().isEmpty());
        EXPECT_FALSE(c.LstFound->isVisible());
        EXPECT_TRUE(c.Tv->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.Tv);
        EXPECT_EQ(selectedKey(*c.Tv), QStringLiteral("C10"));
        EXPECT_TRUE(c.Tv->isNodeExpanded(c.Tv->findNode(QStringLiteral("K1"))));
        EXPECT_FALSE(c.Tv->isNodeExpanded(c.Tv->findNode(QStringLiteral("K2"))));
        press(Qt::Key_Escape);
    });
    EXPECT_EQ(component::gvch::PickExpText(), QString());
    EXPECT_TRUE(component::gvch::GetCollectFlag()) << "a cancel leaves the collect flag";
}

// While the box has text, Return confirms the current result; once it is empty, Return confirms
// the tree's selection, even though a result was current a moment before.
TEST_F(LibrarySearchFixture, anEmptiedBoxConfirmsTheTreesSelectionNotTheLastResult)
{
    whenShown([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        expandGroup(*c.Tv, QStringLiteral("K1"));
        clickNode(*c.Tv, QStringLiteral("C10"));
        typeKeys(QStringLiteral("购买"));
        c.TxtFind->setFocus();
        // The text is two characters long, so two Backspaces empty the box and bring the tree
        // back.
        press(Qt::Key_Backspace);
        press(Qt::Key_Backspace);
        EXPECT_TRUE(c.Tv->isVisible());
        press(Qt::Key_Return);
    });
    EXPECT_EQ(component::gvch::PickExpText(), QStringLiteral("出差补助"));
}

// A search without results must not fall back on the selection in the hidden tree. Return and OK
// then do nothing: the window stays open and no error is reported.
TEST_F(LibrarySearchFixture, nothingFoundLeavesNothingToConfirm)
{
    whenShown([this](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        clickNode(*c.Tv, QStringLiteral("K2"));
        typeKeys(QStringLiteral("没有这条"));
        EXPECT_EQ(c.LstFound->rowCount(), 0);
        press(Qt::Key_Return);
        QTest::mouseClick(c.btnOk, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(host.reporter->errors.empty());
        // The text is still in the box, so one Esc is needed to empty it and a second to cancel.
        press(Qt::Key_Escape);
        press(Qt::Key_Escape);
    });
    EXPECT_FALSE(component::gvch::PickExpObject()->Returned());
}

TEST_F(LibrarySearchFixture, refreshAndTheEditTabFollowTheCurrentResult)
{
    whenShown([this](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        typeKeys(QStringLiteral("0"));
        press(Qt::Key_Down);
        // The new explanation is numbered 03, so it matches the "0" already in the box and brings
        // the results from three to four after the refresh.
        host.explanations.push_back(
            {21, QStringLiteral("03"), QStringLiteral("打印纸"), 2, qint16(0)});
        QTest::mouseClick(c.btnRefresh, Qt::LeftButton);
        EXPECT_EQ(c.LstFound->rowCount(), 4) << "found afresh in the new list";
        // The refresh keeps the same explanation current and does not jump back to the first row.
        EXPECT_EQ(currentResult(*c.LstFound), QStringLiteral("02 - 报销差旅费"));
        EXPECT_FALSE(c.Tv->isVisible()) << "the rebuilt tree stays behind the results";
        c.STab->setCurrentTab(1);
        // The first edit field holds the number and the second the text, both taken from the
        // current result and not from the tree's selection.
        EXPECT_EQ(c.TxtEd[0]->text(), QStringLiteral("02"));
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("报销差旅费"));
        c.STab->setCurrentTab(0);
        // The refresh click and the change of tab may have moved the focus, so it is put back on
        // the box before Return.
        c.TxtFind->setFocus();
        press(Qt::Key_Return);
    });
    EXPECT_EQ(component::gvch::PickExpText(), QStringLiteral("报销差旅费"));
}

// The edit tab can move to an explanation that the search did not find. On return, OK must pick
// what is highlighted in the list, so the highlight has to be settled first.
TEST_F(LibrarySearchFixture, backOnTheBrowseTabTheHighlightedResultIsWhatOkPicks)
{
    const struct
    {
        const char16_t *typed;
        const char *move;  // the edit tab's navigation tool
        const char16_t *highlighted;
    } cases[] = {
        // The explanation the edit tab moved to is a result: it is the current one.
        {u"0", "mnext", u"02 - 报销差旅费"},
        // It is not: the first result is current, not something the list does not show.
        {u"购买", "mprevious", u"01 - 购买办公用品"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.move);
        const QString highlighted = QString::fromUtf16(c.highlighted);
        whenShown([&](dialogs::frmNivlo &window) {
            const dialogs::NivloControls &controls = window.controls();
            typeKeys(QString::fromUtf16(c.typed));
            controls.STab->setCurrentTab(1);
            // With "0" typed, the first result 01 is current and mnext moves on to 02, which is
            // also a result. With 购买 the only result is 01 - 购买办公用品, and mprevious leaves it for
            // an explanation outside the results.
            nivlo::testing::clickTool(window, c.move);
            controls.STab->setCurrentTab(0);
            EXPECT_EQ(currentResult(*controls.LstFound), highlighted);
            QTest::mouseClick(controls.btnOk, Qt::LeftButton);
        });
        // The prefix, such as "02 - ", is 5 characters long, so mid(5) leaves the text that the
        // pick returns.
        EXPECT_EQ(component::gvch::PickExpText(), highlighted.mid(5));
    }
}

// Adds a pick service to the sample library. Tests that use it open the window with a history, and
// can make the service fail or be absent.
class PickHistoryFixture : public LibrarySearchFixture
{
protected:
    PickHistoryFixture()
    {
        // The answer is built from history at each call, so a change to history shows at the next
        // read. The list is new each time and only the row pointers are shared.
        picks.on(QStringLiteral("GetList"), [this](automation::Args &) {
            auto list = std::make_shared<framework::RecordList>();
            for (const framework::RecordFieldsPtr &row : history)
                list->append(row);
            return Variant(list);
        });
    }

    // Most recent first, as the service lists them.
    std::vector<framework::RecordFieldsPtr> history{pickRow(20, 1, 1.7e12 + 5000),
                                                    pickRow(11, 9, 1.7e12)};
    // Declared last, so it is destroyed before the history its handler reads. It uses the host's
    // log, which the base class has already created.
    FakeComponent picks{framework::HostNames::kExpPicks, host.log};
};

// The most recent entry in the history, id 20, decides what is selected on opening. Its group K2
// is expanded to show it and K1 stays closed, so Return confirms it at once.
TEST_F(PickHistoryFixture, opensOnTheLastPickAndRecordsAConfirmedPick)
{
    whenShown([](dialogs::frmNivlo &window) {
        const ui::TreeView &tree = *window.controls().Tv;
        EXPECT_EQ(selectedKey(tree), QStringLiteral("C20"));
        EXPECT_TRUE(tree.isNodeExpanded(tree.findNode(QStringLiteral("K2"))));
        EXPECT_FALSE(tree.isNodeExpanded(tree.findNode(QStringLiteral("K1"))));
        press(Qt::Key_Return);
    });
    EXPECT_EQ(component::gvch::PickExpText(), QStringLiteral("购买办公用品"));
    const auto reads = host.log->of(QStringLiteral("GetList"), framework::HostNames::kExpPicks);
    // One opening reads the history once, passing the host's connection string so that the service
    // knows whose picks are meant.
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].args, (std::vector<Variant>{host.propsString}));
    const auto records = host.log->of(QStringLiteral("Record"), framework::HostNames::kExpPicks);
    ASSERT_EQ(records.size(), 1u);
    // The recorded pick is identified by the explanation's id, after the same string as in the
    // read.
    EXPECT_EQ(records[0].args, (std::vector<Variant>{host.propsString, qint32(20)}));
}

// Both explanations contain 差. In the library's order 01 would come first, but 02 has id 11, which
// is in the history, so it moves ahead.
TEST_F(PickHistoryFixture, theUsersPicksComeBeforeOtherTextMatches)
{
    whenShown([](dialogs::frmNivlo &window) {
        typeKeys(QStringLiteral("差"));
        EXPECT_EQ(
            resultTexts(*window.controls().LstFound),
            (QStringList{QStringLiteral("02 - 报销差旅费"), QStringLiteral("01 - 出差补助")}));
        window.hideForm();
    });
    component::gvch::PickExpText();
}

TEST_F(PickHistoryFixture, aPickOnlyCountsWhenConfirmed)
{
    // The box is empty in this opening, so a single Esc cancels.
    whenShown([](dialogs::frmNivlo &) { press(Qt::Key_Escape); });
    component::gvch::PickExpText();
    whenShown([](dialogs::frmNivlo &window) { window.close(); });
    component::gvch::PickExpObject();
    whenShown([](dialogs::frmNivlo &) {
        typeKeys(QStringLiteral("出差"));
        press(Qt::Key_Return);
    });
    EXPECT_TRUE(component::gvch::PickExpObject()->Returned());
    const auto records = host.log->of(QStringLiteral("Record"), framework::HostNames::kExpPicks);
    // The log covers all three openings, so one entry, with id 10 from the last, shows that
    // neither Esc nor closing the window recorded anything.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].args.at(1), Variant(qint32(10)));
}

TEST_F(PickHistoryFixture, aFailingPickServiceIsReportedAndThePickStands)
{
    // Takes the place of the answer set in the fixture's constructor. The two error numbers differ
    // so that the checks can tell which call was reported.
    picks.fails(QStringLiteral("GetList"), 3704, QStringLiteral("no connection"));
    picks.fails(QStringLiteral("Record"), 3705, QStringLiteral("read-only"));
    whenShown([this](dialogs::frmNivlo &window) {
        // The history is read while the window opens, so its failure is already reported here,
        // before anything has been typed.
        ASSERT_EQ(host.reporter->errors.size(), 1u);
        EXPECT_EQ(host.reporter->errors[0].number(), 3704);
        EXPECT_FALSE(window.controls().Tv->isNodeExpanded(2)) << "no history, no reopening";
        typeKeys(QStringLiteral("购买"));
        press(Qt::Key_Return);
    });
    EXPECT_EQ(component::gvch::PickExpText(), QStringLiteral("购买办公用品"));
    // The second error comes from recording the pick, after it was confirmed. The text is returned
    // all the same.
    ASSERT_EQ(host.reporter->errors.size(), 2u);
    EXPECT_EQ(host.reporter->errors[1].number(), 3705);
}

// A service that cannot be created counts as a host without one, so nothing is reported, unlike a
// service that exists and fails.
TEST_F(PickHistoryFixture, aHostWithoutAPickServiceSearchesWithoutAWord)
{
    picks.failCreation();
    whenShown([](dialogs::frmNivlo &window) {
        EXPECT_FALSE(window.controls().Tv->isNodeExpanded(2));
        typeKeys(QStringLiteral("购买"));
        press(Qt::Key_Return);
    });
    EXPECT_EQ(component::gvch::PickExpText(), QStringLiteral("购买办公用品"));
    EXPECT_TRUE(host.reporter->errors.empty());
}

TEST_F(LibrarySearchFixture, theWindowGrowsWithItsControlsAndKeepsTheUsersSize)
{
    // Filled in by the first opening and compared with in the later ones.
    QSize designed;
    whenShown([&designed](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        designed = window.size();
        EXPECT_EQ(window.minimumSize(), designed);
        // Distances are measured before the resize and again after it. QRect's right() is one less
        // than left plus width, but that shift is the same both times and cancels out.
        const int okFromRight = window.width() - c.btnOk->geometry().right();
        const int refreshFromRight = window.width() - c.btnRefresh->geometry().right();
        const QSize tree = c.Tv->size();
        const int boxFromBottom = c.STab->height() - c.TxtFind->geometry().bottom();
        const int box = c.TxtFind->width();
        const QRect fuzzy = c.chkFuzzy->geometry();
        window.resize(designed + QSize(200, 120));
        EXPECT_EQ(window.width() - c.btnOk->geometry().right(), okFromRight);
        EXPECT_EQ(window.width() - c.btnRefresh->geometry().right(), refreshFromRight);
        EXPECT_EQ(c.btnOk->geometry().top(), ui::pixelsFromTwipsY(360)) << "buttons stay in line";
        // The tree takes up the whole growth in both directions, while the box grows only in width
        // and keeps its distance from the bottom.
        EXPECT_EQ(c.Tv->size(), tree + QSize(200, 120));
        EXPECT_EQ(c.STab->height() - c.TxtFind->geometry().bottom(), boxFromBottom);
        EXPECT_EQ(c.TxtFind->width(), box + 200);
        EXPECT_EQ(c.chkFuzzy->geometry(), fuzzy.translated(200, 120)) << "beside the box";
        typeKeys(QStringLiteral("0"));
        // The result list must follow the tree's new size and not the designed one, or it would
        // leave part of the tree's place uncovered.
        EXPECT_EQ(c.LstFound->geometry(), c.Tv->geometry());
        window.hideForm();
    });
    component::gvch::PickExpText();
    // Here designed is captured by value, which works only because the pick just above has already
    // run the first lambda and filled it in.
    whenShown([designed](dialogs::frmNivlo &window) {
        EXPECT_EQ(window.size(), designed + QSize(200, 120)) << "remembered for the user";
        window.hideForm();
    });
    component::gvch::PickExpText();
    host.propsString = QStringLiteral("UserID=17;UserName=李华;Language=CHS;AcctDB=demo");
    whenShown([designed](dialogs::frmNivlo &window) {
        // Falling back to the designed size shows that the size is stored per user, like the fuzzy
        // setting, and that the enlarged size did not become the new default.
        EXPECT_EQ(window.size(), designed) << "another user has a size of their own";
        window.hideForm();
    });
    component::gvch::PickExpText();
}

}  // namespace
