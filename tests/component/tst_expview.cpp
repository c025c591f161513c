// SPDX-License-Identifier: Apache-2.0
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/component/ExpView.h"
#include "nivlo/dialogs/SharedDialogs.h"
#include "nivlo/automation/Error.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/HighlightList.h"
#include "nivlo/ui/SearchBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TreeView.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace nivlo;
using nivlo::testing::clickNode;
using nivlo::testing::expandGroup;
using nivlo::testing::whenShown;

namespace {

// The ways of leaving the window without a choice.
enum class Leave { Cancel, Esc, CloseBox };

// The window is left open on purpose in no case here: whenShown() reports a failure if it is still
// visible when the steps end.
void leave(dialogs::frmNivlo &window, Leave how)
{
    switch (how) {
        case Leave::Cancel:
            QTest::mouseClick(window.controls().btnCancel, Qt::LeftButton);
            break;
        case Leave::Esc:
            // Esc goes to whichever widget holds the focus, as a keyboard would deliver it, so
            // this way out also depends on the key getting from that widget to the window.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case Leave::CloseBox:
            window.close();
            break;
    }
}

// Selects an explanation by mouse and confirms it with OK.
void confirm(dialogs::frmNivlo &window, const QString &groupKey, const QString &explanationKey)
{
    ui::TreeView &tree = *window.controls().Tv;
    // The group has to be opened first, because clickNode() needs a node with a visible rectangle.
    // Its assertion returns only from clickNode(), so OK is still clicked after a miss and the
    // caller then sees a wrong or empty result.
    expandGroup(tree, groupKey);
    clickNode(tree, explanationKey);
    QTest::mouseClick(window.controls().btnOk, Qt::LeftButton);
}

class ExpViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.fillSampleLibrary();
        bool cleared = false;
        // The flag is set by a static call, not through the view, so a value from an earlier test
        // could still stand. Each test therefore begins with false.
        component::gvch::SetCollectFlag(cleared);
    }

    void setCollectFlag(bool flag) { component::gvch::SetCollectFlag(flag); }

    // Declared before the view, so the fake components exist before the view is made and outlive
    // it.
    nivlo::testing::LibraryHost host;
    component::ExpView view;
};

TEST_F(ExpViewFixture, leavingWithoutAChoiceGivesNothingForBothMethods)
{
    for (const Leave how : {Leave::Cancel, Leave::Esc, Leave::CloseBox}) {
        SCOPED_TRACE(int(how));
        // The flag starts as true so that leaving it alone can be told from clearing it.
        setCollectFlag(true);
        // The steps are queued before the call because LoadNivlo() does not return until the
        // window is gone. They run from a timer inside its modal loop.
        whenShown([how](dialogs::frmNivlo &window) { leave(window, how); });
        EXPECT_EQ(view.LoadNivlo(), QString());
        EXPECT_TRUE(view.NivloIsCollect()) << "the collect flag changed";

        whenShown([how](dialogs::frmNivlo &window) { leave(window, how); });
        const framework::ReturnCollectionPtr result = view.NivloLookUp();
        // Leaving without a choice still gives a collection object, not null. Only its content
        // says that nothing was returned, and the lines below dereference it.
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->Returned());
        EXPECT_TRUE(result->ReturnValue().isEmpty());
        EXPECT_FALSE(result->ReturnObject());
        EXPECT_FALSE(dialogs::libraryWindow().exists());
    }
    EXPECT_TRUE(host.reporter->errors.empty());
}

TEST_F(ExpViewFixture, collectFlagFollowsTheExplanationsConfirmedThroughLoadNivlo)
{
    EXPECT_FALSE(view.NivloIsCollect());
    struct Pick
    {
        const char *group, *explanation, *text;
        // What NivloIsCollect() gives after the pick. Of the sample values 0, 1 and 2, only 1
        // gives true.
        bool collectAfter;
    };
    // FIsCollect 1, then 0, then 1 again and another value (2).
    const Pick picks[] = {{"K1", "C11", "报销差旅费", true},
                          {"K1", "C10", "出差补助", false},
                          {"K1", "C11", "报销差旅费", true},
                          {"K2", "C20", "购买办公用品", false}};
    // The picks build on each other, so their order matters. The flag goes from false to true, to
    // false and to true again. The third pick is there so that the last one, with the value 2,
    // starts from true and has to clear it.
    for (const Pick &pick : picks) {
        whenShown([&pick](dialogs::frmNivlo &window) {
            confirm(window, QString::fromLatin1(pick.group), QString::fromLatin1(pick.explanation));
        });
        // The texts are Chinese and need decoding as UTF-8, while the node keys are plain ASCII
        // and can be read as Latin-1.
        EXPECT_EQ(view.LoadNivlo(), QString::fromUtf8(pick.text));
        EXPECT_EQ(view.NivloIsCollect(), pick.collectAfter) << pick.explanation;
    }
}

TEST_F(ExpViewFixture, lookUpReturnsTheWholeRecordAndLeavesTheCollectFlag)
{
    // Explanation 11 has collect 1, and confirming it through LoadNivlo() would turn the flag to
    // true. Starting from false shows that NivloLookUp() does not write it.
    setCollectFlag(false);
    whenShown([](dialogs::frmNivlo &window) {
        confirm(window, QStringLiteral("K1"), QStringLiteral("C11"));
    });
    const framework::ReturnCollectionPtr result = view.NivloLookUp();
    EXPECT_TRUE(result->Returned());
    EXPECT_EQ(result->ReturnValue().toString(), QStringLiteral("报销差旅费"));
    const auto row = std::dynamic_pointer_cast<framework::RecordFields>(result->ReturnObject());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Value(QStringLiteral("FVoucherExpID")).toInt32(), 11);
    // The column is called FNumber in the recordset, so this also checks that a field is found
    // whatever the case of its name. The number is text and keeps its leading zero.
    EXPECT_EQ(row->Value(QStringLiteral("fnumber")).toString(), QStringLiteral("02"));
    EXPECT_FALSE(view.NivloIsCollect());
}

TEST_F(ExpViewFixture, everyOpeningStartsWithAFreshWindow)
{
    // The first opening ends on the edit tab with a confirmed collect flag 1.
    whenShown([](dialogs::frmNivlo &window) {
        ui::TreeView &tree = *window.controls().Tv;
        expandGroup(tree, QStringLiteral("K1"));
        clickNode(tree, QStringLiteral("C11"));
        window.controls().STab->setCurrentTab(1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(window.VoucherCollect());
    });
    EXPECT_EQ(view.LoadNivlo(), QStringLiteral("报销差旅费"));
    EXPECT_FALSE(dialogs::libraryWindow().exists());

    // Each value checked here differs from what the first opening left behind: tab 1, collect true
    // and a returned choice. A window that was reused would show at least one of them.
    whenShown([](dialogs::frmNivlo &window) {
        EXPECT_EQ(window.controls().STab->currentTab(), 0);
        EXPECT_FALSE(window.VoucherCollect());
        EXPECT_FALSE(window.state().Retcol->Returned());
        window.hideForm();
    });
    view.LoadNivlo();
    // Each opening reads both lists once, so two openings give two calls for each component.
    EXPECT_EQ(host.log->count(QStringLiteral("GetList"), framework::HostNames::kExpInfo), 2);
    EXPECT_EQ(host.log->count(QStringLiteral("GetList"), framework::HostNames::kExpGroupInfo), 2);
}

TEST_F(ExpViewFixture, anErrorWhileTheWindowLoadsReachesTheCaller)
{
    // The toolbar's set-up needs the font loader.
    host.fontLoader.failCreation();
    // No steps are queued for these calls. The error has to come before the modal loop starts,
    // since nothing here would close the window.
    for (const auto &open : {std::function<void()>([this] { view.LoadNivlo(); }),
                             std::function<void()>([this] { view.NivloLookUp(); })}) {
        try {
            open();
            ADD_FAILURE() << "no error reached the caller";
        } catch (const automation::Error &error) {
            EXPECT_EQ(error.number(), automation::ErrorCode::CannotCreateObject);
        }
        EXPECT_FALSE(dialogs::libraryWindow().exists());
    }
    EXPECT_EQ(host.log->count(QStringLiteral("GetList")), 0) << "the window was shown";

    // The same view opens normally once the font loader can be created again, so the failed
    // attempts leave no lasting state.
    host.fontLoader.failCreation(false);
    whenShown([](dialogs::frmNivlo &window) { window.hideForm(); });
    EXPECT_EQ(view.LoadNivlo(), QString());
}

TEST_F(ExpViewFixture, isCreatedByItsRegisteredNameAndCalledLateBound)
{
    automation::Registry registry;
    component::registerComponentClasses(registry);
    const automation::ObjectPtr object = registry.create(QStringLiteral("nivlo.expview"));
    whenShown([](dialogs::frmNivlo &window) {
        confirm(window, QStringLiteral("K1"), QStringLiteral("C11"));
    });
    EXPECT_EQ(object->call(QStringLiteral("LoadNivlo")).toString(), QStringLiteral("报销差旅费"));
    EXPECT_TRUE(object->call(QStringLiteral("NivloIsCollect")).toBool());
    whenShown([](dialogs::frmNivlo &window) { window.hideForm(); });
    const auto result =
        object->call(QStringLiteral("NivloLookUp")).toObjectOf<framework::ReturnCollection>();
    EXPECT_FALSE(result->Returned());
}

TEST_F(ExpViewFixture, opensOnWhatTheInitialQueryFinds)
{
    // The letters are the pinyin initials of 差旅. Explanation 11 has these two characters side by
    // side, while in explanation 10 the 差 is followed by 补, so one row is expected.
    view.setInitialQuery(QStringLiteral("cl"));
    whenShown([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        EXPECT_EQ(c.TxtFind->text(), QStringLiteral("cl"));
        EXPECT_EQ(QApplication::focusWidget(), c.TxtFind);
        // A failed assertion leaves only this lambda. The window is then still open, and
        // whenShown() reports that and hides it, so the test does not hang.
        ASSERT_TRUE(c.LstFound->isVisible());
        ASSERT_EQ(c.LstFound->rowCount(), 1);
        EXPECT_EQ(c.LstFound->row(0).text, QStringLiteral("02 - 报销差旅费"));
        QTest::keyClick(c.TxtFind, Qt::Key_Return);
    });
    EXPECT_EQ(view.LoadNivlo(), QStringLiteral("报销差旅费"));

    // Set late-bound, for the object driver as well; empty opens on the tree.
    automation::Registry registry;
    component::registerComponentClasses(registry);
    const automation::ObjectPtr object = registry.create(framework::HostNames::kExpView);
    object->put(QStringLiteral("InitialQuery"), QStringLiteral("购买"));
    EXPECT_EQ(object->get(QStringLiteral("InitialQuery")).toString(), QStringLiteral("购买"));
    whenShown([](dialogs::frmNivlo &window) {
        QTest::keyClick(window.controls().TxtFind, Qt::Key_Return);
    });
    EXPECT_EQ(object->call(QStringLiteral("NivloLookUp"))
                  .toObjectOf<framework::ReturnCollection>()
                  ->ReturnValue()
                  .toString(),
              QStringLiteral("购买办公用品"));
    // The view still holds "cl", because the second query was put on a separate object.
    view.setInitialQuery({});
    whenShown([](dialogs::frmNivlo &window) {
        EXPECT_TRUE(window.controls().TxtFind->text().isEmpty());
        EXPECT_TRUE(window.controls().Tv->isVisible());
        window.hideForm();
    });
    view.LoadNivlo();
}

}  // namespace
