// SPDX-License-Identifier: Apache-2.0
// The edit tab on a real SQLite library through the reference host's data
// service and task control, beside other processes on the same library: the
// nivlo program, a second login that claims, a client that writes.
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/ui/ComboBox.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/MessageBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeView.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/dialogs/LibraryLogin.h"
#include "tests/ledger/SecondClientProcess.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace nivlo;
using nivlo::testing::clickTool;
using nivlo::testing::editExplanation;
using nivlo::testing::toolEnabled;
using nivlo::testing::typeInto;
using nivlo::testing::whenShown;

namespace {

// A fresh SQLite library in a temporary folder, published as this process's
// login, with its login object, and the reference host's components; fonts
// and help are stand-ins.
class EditOnALibrary : public ::testing::Test
{
protected:
    // Builds the state in a fixed order: the folder gives the path, createLibrary makes the file
    // at that path, and the login object is created last because it is handed the location of an
    // existing library. The user is "wang", which differs from the "li" that SecondLogin uses. A
    // failed ASSERT here makes gtest skip the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_location = m_folder.filePath(QStringLiteral("ledger.sqlite"));
        ledger::storage::createLibrary(m_location, ledger::storage::Opening::NewStandard);
        m_host.emplace(m_location,
                       ledger::props::PropertyString::build(
                           {{ledger::props::PropertyString::kUser, QStringLiteral("wang")},
                            {ledger::props::PropertyString::kLanguage, QStringLiteral("CHS")},
                            {ledger::props::PropertyString::kLibrary, m_location}}));
    }

    // The login object goes first, while the library is still open, and then the libraries are
    // closed. The temporary folder is a member, so it is removed later, when the fixture itself is
    // destroyed.
    void TearDown() override
    {
        m_host.reset();
        ledger::storage::closeLibraries();
    }

    // Gives the tests a way to the library that does not pass through the window, both to check
    // what the window wrote and to play the part of another user. Valid between SetUp and
    // TearDown, since SetUp creates the library and TearDown closes it.
    ledger::storage::Storage &library() { return *ledger::storage::openLibrary(m_location); }

    // Scans the explanations for an exact match of the code, so a code stored with blanks around
    // it would not be found. Tests use the nullopt both to prove that a row is gone and to prove
    // that it was not written. Callers that dereference the result at once rely on the code being
    // there.
    std::optional<ledger::storage::Explanation> explanationCoded(const QString &code)
    {
        for (const ledger::storage::Explanation &e : library().explanations({}))
            if (e.code == code)
                return e;
        return std::nullopt;
    }

    // The explanations in the order the window lists them: by group, then code.
    std::vector<ledger::storage::Explanation> listed()
    {
        // No filter in the first part, two sort fields in the second. Positions in the window are
        // compared with indexes in this list, so the sort must stay the same as the window's own.
        return library().explanations({std::nullopt,
                                       {{ledger::storage::ExplanationField::GroupId},
                                        {ledger::storage::ExplanationField::Code}}});
    }

    // Keeps the first `count` explanations of the listing and deletes the rest.
    void keepExplanations(std::size_t count)
    {
        // The listing is copied before the first delete, so the indexes stay steady while rows
        // disappear from the library. With a count equal to the size, the loop body does not run
        // and nothing is deleted.
        const std::vector<ledger::storage::Explanation> all = listed();
        for (std::size_t i = count; i < all.size(); ++i)
            library().deleteExplanation(all[i].id);
    }

    // Opens the window, runs the steps in it, then closes it.
    static void inWindow(const std::function<void(dialogs::frmNivlo &)> &steps)
    {
        // The steps are registered before PickExpText opens the window, and they run once it is
        // shown. An ASSERT that fails inside the steps leaves just that lambda, so hideForm still
        // runs and the test goes on after inWindow.
        whenShown([&steps](dialogs::frmNivlo &window) {
            steps(window);
            window.hideForm();
        });
        // Opens the window that the registered steps act on. The picked text is dropped here;
        // tests that need it call whenShown and PickExpText themselves.
        component::gvch::PickExpText();
    }

    // Goes through the toolbar as a user would and does not check whether the save succeeded, so
    // it serves both for adds that are stored and for adds that the library refuses. On return the
    // window is in whatever state the save left it.
    static void addExplanation(dialogs::frmNivlo &window, const QString &code, const QString &text)
    {
        const dialogs::NivloControls &c = window.controls();
        c.STab->setCurrentTab(1);
        clickTool(window, "madd");
        // Keeps the group the window chose when the add began and falls back to the first row when
        // the combo has no selection, which is index -1.
        if (c.CombCd->listIndex() < 0)
            c.CombCd->setListIndex(0);
        typeInto(c.TxtEd[0], code);
        typeInto(c.TxtEd[1], text);
        clickTool(window, "msave");
    }

    // Runs the nivlo program to its end on the same library file and returns its output decoded as
    // UTF-8. The fixed options come first, so {"list"} becomes --db, the location, --lang, CHS,
    // list. Failures are EXPECTs: the test goes on and the caller still gets whatever was printed.
    QString runProgram(const QStringList &arguments)
    {
        QProcess program;
        program.start(QStringLiteral(NIVLO_PROGRAM),
                      QStringList{QStringLiteral("--db"), m_location, QStringLiteral("--lang"),
                                  QStringLiteral("CHS")} +
                          arguments);
        // Blocks for up to 30 seconds. The exit code and the output are read after this because
        // they are complete once the process has ended.
        EXPECT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        return QString::fromUtf8(program.readAllStandardOutput());
    }

    // Collects the errors reported while a test runs. The list grows over all windows a test
    // opens, so a test that loops and counts errors per round must clear it itself.
    nivlo::testing::ReporterRecording m_reporter;
    QString m_location;

private:
    // Declared before m_host, so it is destroyed after it, and the folder outlives the login that
    // uses the file in it.
    QTemporaryDir m_folder;
    // Optional because it can be built only after SetUp has created the library, and because
    // TearDown must be able to end it before the libraries are closed.
    std::optional<nivlo::testing::LibraryLogin> m_host;
};

// A second login on the library in a process of its own, claiming on command.
class SecondLogin : public nivlo::testing::SecondClientProcess
{
public:
    // Waits for the "ready" greeting before returning, so a command sent right after construction
    // meets a process that has finished starting.
    explicit SecondLogin(const QString &library)
        : SecondClientProcess(QStringLiteral(NIVLO_SECOND_CLIENT), library, QStringLiteral("li"))
    {
        EXPECT_EQ(greeting(), "ready");
    }

    // Sends one line and returns the reply as a QString, so that a handle from one reply can be
    // put into the next command.
    QString command(const QString &line) { return QString::fromStdString(send(line)); }
};

// Takes one explanation through its whole life in a single window. The code is typed as " T01 "
// and looked up as "T01", which shows that the blanks are cut off before it is stored.
TEST_F(EditOnALibrary, addEditAndDeleteChangeTheLibraryAndEndEveryClaim)
{
    // The one Ok answers the question that the delete asks; the add and the edit are expected to
    // run without a question.
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
    qint32 added = 0;
    inWindow([&](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        addExplanation(window, QStringLiteral(" T01 "), QStringLiteral("测试摘要"));
        added = window.state().CurExpID;
        // Zero stands for no current explanation, so a nonzero id means that the window has moved
        // on to the row it just saved.
        ASSERT_NE(added, 0);
        const std::optional<ledger::storage::Explanation> stored =
            explanationCoded(QStringLiteral("T01"));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->id, added);
        EXPECT_EQ(stored->text, QStringLiteral("测试摘要"));
        // The item data of a combo row is the id of its group, so this checks that the add went to
        // the group in the first row.
        EXPECT_EQ(stored->groupId, c.CombCd->itemData(0));
        // Explanations have tree keys made of "C" and their id, for example C57 for id 57, and
        // groups use "K". findNode returns 0 when no node has the key.
        EXPECT_NE(c.Tv->findNode(QStringLiteral("C%1").arg(added)), 0);

        clickTool(window, "medit");
        typeInto(c.TxtEd[1], QStringLiteral("改过的摘要"));
        clickTool(window, "msave");
        // Checks the library and the field separately: the save has to reach the storage, and the
        // tab has to go on showing the saved text.
        EXPECT_EQ(explanationCoded(QStringLiteral("T01"))->text, QStringLiteral("改过的摘要"));
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("改过的摘要"));

        clickTool(window, "mdel");
        EXPECT_FALSE(explanationCoded(QStringLiteral("T01")));
        EXPECT_EQ(c.Tv->findNode(QStringLiteral("C%1").arg(added)), 0);
    });
    EXPECT_TRUE(m_reporter->errors.empty());
    // Read after the window has closed. A claim left over from the add, the edit or the delete
    // would still be listed here and would block other logins.
    EXPECT_TRUE(library().claims().empty());
}

// Uses the code of a row that already exists. The row count taken before the window opens must be
// the same afterwards, so a refused add leaves no second row behind.
TEST_F(EditOnALibrary, aCodeTheServiceRefusesIsReportedAndNothingIsWritten)
{
    const ledger::storage::Explanation existing = library().explanations({}).at(0);
    const std::size_t count = library().explanations({}).size();
    inWindow([&](dialogs::frmNivlo &window) {
        addExplanation(window, existing.code, QStringLiteral("重复的代码"));
        // The add stays open with the typed values.
        EXPECT_EQ(window.controls().TxtEd[1]->text(), QStringLiteral("重复的代码"));
        // An unlocked text box means the add is still open; after a successful save the boxes are
        // locked again.
        EXPECT_FALSE(window.controls().TxtEd[1]->isLocked());
    });
    // An ASSERT, because the lines below read element 0 and would go out of bounds on an empty
    // list.
    ASSERT_EQ(m_reporter->errors.size(), 1u);
    EXPECT_EQ(m_reporter->errors[0].number(), ledger::storage::LedgerError::kDuplicateCode);
    // The refusal names the explanation that holds the code.
    EXPECT_TRUE(m_reporter->errors[0].description().contains(
        QStringLiteral("“%1 - %2”").arg(existing.code, existing.text)))
        << m_reporter->errors[0].description().toStdString();
    EXPECT_EQ(library().explanations({}).size(), count);
    EXPECT_TRUE(library().claims().empty());
}

// The second login holds its claim while this window tries a save and then a delete. Both must be
// refused with the same error and change nothing; after the claim is committed the same edit goes
// through.
TEST_F(EditOnALibrary, anotherLoginsClaimRefusesSaveAndDeleteUntilItEnds)
{
    const ledger::storage::Explanation existing = library().explanations({}).at(0);
    SecondLogin other(m_location);
    // The reply to a claim is its handle as text. It must be a positive number, and it is kept
    // because the commit further down has to name it.
    const QString handle = other.command(QStringLiteral("claim Gl0705"));
    ASSERT_GT(handle.toInt(), 0) << handle.toStdString();
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Discard});
    inWindow([&](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, existing.id);
        clickTool(window, "medit");
        typeInto(c.TxtEd[1], QStringLiteral("被拒绝的修改"));
        clickTool(window, "msave");
        // While an edit is open this tool cancels it. The text has been changed, so the cancel
        // asks, and the Discard prepared above answers it. The edit has to be closed this way
        // before the delete can be tried.
        clickTool(window, "medit");
        clickTool(window, "mdel");
        EXPECT_EQ(library().explanations({}).at(0).text, existing.text);
        // One error from the refused save and one from the refused delete. The count is asserted
        // before the loop, since a loop over an empty list would check nothing.
        ASSERT_EQ(m_reporter->errors.size(), 2u);
        for (const automation::Error &error : m_reporter->errors) {
            EXPECT_EQ(error.number(), 16390);
            EXPECT_EQ(error.description(),
                      QStringLiteral("当前使用的功能与其他用户有冲突,目前无法使用!"));
        }
        EXPECT_EQ(answers.asked().size(), 1u)
            << "only the cancel of the typed edit asks; a refused delete asks nothing";

        // Ends the other login's claim. The window stays open across this, so the save that
        // follows shows that a refusal does not leave the window unable to save.
        EXPECT_EQ(other.command(QStringLiteral("commit ") + handle), QStringLiteral("True"));
        clickTool(window, "medit");
        typeInto(c.TxtEd[1], QStringLiteral("放行后的修改"));
        clickTool(window, "msave");
    });
    // Still the two errors from before: the save after the commit reported nothing new.
    EXPECT_EQ(m_reporter->errors.size(), 2u);
    EXPECT_EQ(explanationCoded(existing.code)->text, QStringLiteral("放行后的修改"));
    EXPECT_TRUE(library().claims().empty());
}

// Covers both directions: the program lists a row while the window that saved it is still open,
// and the window shows a row written by another process once it is refreshed.
TEST_F(EditOnALibrary, twoProcessesSeeEachOthersSavesAfterRefresh)
{
    inWindow([&](dialogs::frmNivlo &window) {
        addExplanation(window, QStringLiteral("P01"), QStringLiteral("本窗口保存的"));
        EXPECT_TRUE(
            runProgram({QStringLiteral("list")}).contains(QStringLiteral("P01 - 本窗口保存的\n")));

        QProcess writer;
        writer.start(QStringLiteral(NIVLO_LIBRARY_WRITER),
                     {m_location, QStringLiteral("P02"), QStringLiteral("别的进程保存的")});
        ASSERT_TRUE(writer.waitForFinished(30000));
        // The writer prints the id of its new row; trimming removes the line end, which would
        // otherwise become part of the tree key.
        const QString id = QString::fromUtf8(writer.readAllStandardOutput()).trimmed();
        ui::TreeView &tree = *window.controls().Tv;
        // Checked before the refresh, so that finding the node afterwards is due to the refresh
        // and not to some earlier update.
        EXPECT_EQ(tree.findNode(QStringLiteral("C") + id), 0);
        window.controls().btnRefresh->click();
        const int node = tree.findNode(QStringLiteral("C") + id);
        ASSERT_NE(node, 0);
        EXPECT_EQ(tree.nodeText(node), QStringLiteral("P02 - 别的进程保存的"));
    });
    EXPECT_TRUE(m_reporter->errors.empty());
}

// Another process changes the explanation while the clerk edits it: the
// clerk's save is refused with what it is now, the tree shows it, the fields
// keep what the clerk typed, and a second save, made knowing, writes it.
TEST_F(EditOnALibrary, aSaveOverAChangeMadeMeanwhileIsRefusedAndKeepsTheTypedFields)
{
    const ledger::storage::Explanation first = listed().front();
    // Started before the window opens, so that in the middle of the edit just one command has to
    // be sent to it.
    SecondLogin li(m_location);
    inWindow([&](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, first.id);
        clickTool(window, "medit");
        typeInto(c.TxtEd[1], QStringLiteral("我的修改"));
        // The order matters: the other save has to land after the edit was opened and before this
        // window saves. It is asserted because without the "saved" reply there is no conflict to
        // test. That the reply comes at all shows that an open edit does not keep other logins
        // from saving.
        ASSERT_EQ(li.send(QStringLiteral("save %1 别人的修改").arg(first.id)), "saved");
        clickTool(window, "msave");

        ASSERT_EQ(m_reporter->errors.size(), 1u);
        EXPECT_EQ(m_reporter->errors[0].number(), ledger::storage::LedgerError::kChangedMeanwhile);
        EXPECT_EQ(m_reporter->errors[0].description(),
                  QStringLiteral("这条摘要在您修改期间已被其他用户改为 %1 - 别人的修改，您的修改没有保存")
                      .arg(first.code));
        EXPECT_EQ(explanationCoded(first.code)->text, QStringLiteral("别人的修改"));
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("我的修改")) << "the typed text was dropped";
        EXPECT_TRUE(toolEnabled(window, "msave")) << "the edit was closed";
        const ui::TreeView &tree = *c.Tv;
        // No refresh was clicked; the refused save itself brings the tree up to date.
        EXPECT_EQ(tree.nodeText(tree.findNode(QStringLiteral("C%1").arg(first.id))),
                  first.code + QStringLiteral(" - 别人的修改"));

        // The same typed text is saved again without touching the fields. The error count stays at
        // 1, so the window now compares with the row as the other login left it, and the second
        // save is accepted.
        clickTool(window, "msave");
        EXPECT_EQ(m_reporter->errors.size(), 1u);
        EXPECT_EQ(explanationCoded(first.code)->text, QStringLiteral("我的修改"));
    });
}

// What the edit tab shows: the code and text boxes, and the current id and
// position behind them.
struct Shown
{
    QString code;
    QString text;
    qint32 id;
    // Counted from 1 in listing order; 0 goes with an id of 0 and means that no explanation is
    // shown.
    qint32 position;

    // Reads the visible boxes and the window's state together, so that one comparison notices when
    // they drift apart, for example a new id beside the old text.
    static Shown of(const dialogs::frmNivlo &window)
    {
        const dialogs::NivloControls &c = window.controls();
        return {c.TxtEd[0]->text(), c.TxtEd[1]->text(), window.state().CurExpID,
                window.state().CurIndex};
    }
    // Builds what the tab should show for a position. Positions start at 1 and the vector at 0, so
    // position 3 reads index 2. Position 0 wraps to a huge index and makes at() throw, so use
    // none() for that case.
    static Shown row(const std::vector<ledger::storage::Explanation> &list, qint32 position)
    {
        const ledger::storage::Explanation &e = list.at(std::size_t(position - 1));
        return {e.code, e.text, e.id, position};
    }
    static Shown none() { return {QString(), QString(), 0, 0}; }
    friend bool operator==(const Shown &, const Shown &) = default;
    // gtest finds this by the argument's type and prints the fields when a comparison fails,
    // instead of raw bytes.
    friend void PrintTo(const Shown &shown, std::ostream *out)
    {
        *out << shown.code.toStdString() << " " << shown.text.toStdString() << " id " << shown.id
             << " at " << shown.position;
    }
};

// A save the library refuses leaves the user in the add, with the typed
// values; what comes next acts on no other explanation.
TEST_F(EditOnALibrary, aRefusedAddStaysOpenAndTheNextStepChangesNoOtherExplanation)
{
    const struct
    {
        const char *name;
        // Runs while the refused add is still open, with code 201 and its text in the boxes.
        std::function<void(dialogs::frmNivlo &)> next;
        // The code the next step leaves saved as a new explanation, if any.
        QString added;
    } cases[] = {
        {"editThenSave",
         [](dialogs::frmNivlo &window) {
             // The add has to survive this click. The result expected is a new row 209 with the
             // text typed for the add, not row 202 with its code changed.
             clickTool(window, "medit");
             typeInto(window.controls().TxtEd[0], QStringLiteral("209"));
             clickTool(window, "msave");
         },
         QStringLiteral("209")},
        {"delete", [](dialogs::frmNivlo &window) { clickTool(window, "mdel"); }, QString()},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<ledger::storage::Explanation> before = listed();
        // Relies on the new standard library having the codes 201 and 202. Row 202 is the one on
        // screen, and 201 is the code that is already taken.
        const ledger::storage::Explanation shownBefore = *explanationCoded(QStringLiteral("202"));
        ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
        inWindow([&](dialogs::frmNivlo &window) {
            const dialogs::NivloControls &c = window.controls();
            // Shows 202 before the add begins, so a save or delete that wrongly acted on the row
            // shown earlier would hit it and be noticed.
            editExplanation(window, shownBefore.id);
            addExplanation(window, QStringLiteral("201"), QStringLiteral("又一个支付货款"));
            EXPECT_EQ(m_reporter->errors.size(), 1u) << "the code is taken";
            EXPECT_EQ(c.TxtEd[0]->text(), QStringLiteral("201"));
            EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("又一个支付货款"));
            EXPECT_FALSE(c.TxtEd[0]->isLocked());
            EXPECT_TRUE(toolEnabled(window, "msave"));
            test.next(window);
        });
        const std::optional<ledger::storage::Explanation> stillThere =
            explanationCoded(QStringLiteral("202"));
        ASSERT_TRUE(stillThere) << "the explanation shown before the add was changed";
        EXPECT_EQ(stillThere->text, shownBefore.text);
        std::vector<ledger::storage::Explanation> after = listed();
        if (!test.added.isEmpty()) {
            EXPECT_EQ(explanationCoded(test.added)->text, QStringLiteral("又一个支付货款"));
            // Takes the expected new row out of the listing, so that the size comparison below
            // holds for both cases.
            std::erase_if(after, [&](const auto &e) { return e.code == test.added; });
        }
        EXPECT_EQ(after.size(), before.size());
        EXPECT_TRUE(library().claims().empty());
        // Puts the library back as it was, so that the next case starts from the same rows and 209
        // is free again.
        if (!test.added.isEmpty())
            library().deleteExplanation(explanationCoded(test.added)->id);
        // The recorder lives as long as the test, and each round expects exactly one error.
        m_reporter->errors.clear();
    }
}

// After a refresh the explanation shown is found again by its id, as
// another user left it; once another user deleted it, it is no longer
// current, a delete deletes nothing else and the navigation leads back.
TEST_F(EditOnALibrary, aRefreshFindsTheShownExplanationAgainByItsId)
{
    // The Ok is a trap: if the delete with nothing current did ask, the answer would let it go
    // ahead. The test therefore checks that no question came up and that row 203 survived.
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
    inWindow([&](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        ledger::storage::Explanation shown = *explanationCoded(QStringLiteral("202"));
        editExplanation(window, shown.id);
        // Another user deletes the row before it and changes the one shown.
        library().deleteExplanation(explanationCoded(QStringLiteral("201"))->id);
        shown.text = QStringLiteral("改过的预付货款");
        // Written straight to the storage, past the window, as a change by someone else would be.
        library().updateExplanation(shown);
        c.btnRefresh->click();
        // The position is taken from the window, because the deleted row before it shifts the
        // list. Comparing with the fresh listing at that position, and then with the id, shows
        // that the window followed the row and did not stay at its old place.
        const qint32 position = window.state().CurIndex;
        EXPECT_EQ(Shown::of(window), Shown::row(listed(), position));
        EXPECT_EQ(window.state().CurExpID, shown.id);

        library().deleteExplanation(shown.id);
        c.btnRefresh->click();
        // With the row gone, the boxes, the id and the position are all reset together; a position
        // left behind would point at a neighbouring row.
        EXPECT_EQ(Shown::of(window), Shown::none());
        EXPECT_EQ(c.TxtEd[1]->placeholderText(), QStringLiteral("该摘要已不存在"));
        clickTool(window, "mdel");
        EXPECT_TRUE(answers.asked().empty());
        EXPECT_TRUE(explanationCoded(QStringLiteral("203")));

        // The last row shown, deleted by another user: the last tool shows the new last.
        clickTool(window, "mlast");
        library().deleteExplanation(window.state().CurExpID);
        c.btnRefresh->click();
        EXPECT_EQ(Shown::of(window), Shown::none());
        clickTool(window, "mlast");
        // Positions start at 1, so the size of the listing is the position of its last row.
        EXPECT_EQ(Shown::of(window), Shown::row(listed(), qint32(listed().size())));
    });
    EXPECT_TRUE(m_reporter->errors.empty());
}

// The navigation tools on lists of one, two and many explanations: after
// every step the fields, the current id and the tree's selection are the
// row at the position.
TEST_F(EditOnALibrary, navigationShowsTheRowAtThePositionOnOneTwoAndManyRows)
{
    // Holds moves past both ends as well as ordinary steps. With two rows the expected positions
    // are 2, 2, 2, 1, 1, 1, 2, 1, 2; with one row it stays at 1.
    const std::vector<const char *> tools = {"mnext",     "mlast", "mnext",  "mprevious", "mfirst",
                                             "mprevious", "mlast", "mfirst", "mnext"};
    // Many first: each list is cut from the one before.
    for (const std::size_t size : {listed().size(), std::size_t(2), std::size_t(1)}) {
        SCOPED_TRACE(size);
        // The library is not rebuilt between rounds, so the sizes have to go down: rows deleted
        // for one round are missing in the next.
        keepExplanations(size);
        const std::vector<ledger::storage::Explanation> list = listed();
        const qint32 count = qint32(list.size());
        ASSERT_EQ(list.size(), size);
        inWindow([&](dialogs::frmNivlo &window) {
            const ui::TreeView &tree = *window.controls().Tv;
            // Starts on the first row, which is what the expected position of 1 below stands for.
            editExplanation(window, list.front().id);
            qint32 position = 1;
            for (const char *tool : tools) {
                SCOPED_TRACE(tool);
                // A tool that cannot move is disabled, and its click does nothing.
                if (!toolEnabled(window, tool))
                    continue;
                const QString key = QString::fromLatin1(tool);
                // The expected position is worked out here independently of the window and held
                // between 1 and count, then compared with what the window shows after the click.
                if (key == u"mfirst")
                    position = 1;
                else if (key == u"mlast")
                    position = count;
                else if (key == u"mnext")
                    position = std::min(position + 1, count);
                else
                    position = std::max(position - 1, 1);
                clickTool(window, tool);
                EXPECT_EQ(Shown::of(window), Shown::row(list, position));
                EXPECT_EQ(tree.nodeKey(tree.selectedNode()),
                          QStringLiteral("C%1").arg(list.at(std::size_t(position - 1)).id));
            }
        });
    }
}

// OK, and Enter while browsing, on the edit tab return the explanation on
// screen; the tree's selection follows it, a saved one with its group open.
TEST_F(EditOnALibrary, okOnTheEditTabReturnsTheExplanationOnScreen)
{
    // Read once, before the cases run. The case that adds a row stands last, because an extra row
    // could change which texts the other two should return.
    const std::vector<ledger::storage::Explanation> list = listed();
    const struct
    {
        const char *name;
        std::function<void(dialogs::frmNivlo &)> steps;
        QString returned;
    } cases[] = {
        {"navigatedWithTheToolbar",
         [&list](dialogs::frmNivlo &window) {
             // Two steps from the first row: position 1, then 2, then 3, which is index 2 in the
             // list and so the text expected below.
             editExplanation(window, list.at(0).id);
             clickTool(window, "mnext");
             clickTool(window, "mnext");
             QTest::mouseClick(window.controls().btnOk, Qt::LeftButton);
         },
         list.at(2).text},
        {"enterWhileBrowsing",
         [&list](dialogs::frmNivlo &window) {
             editExplanation(window, list.at(0).id);
             clickTool(window, "mlast");
             QTest::keyClick(window.controls().TxtEd[1], Qt::Key_Return);
         },
         list.back().text},
        {"justSaved",
         [&list](dialogs::frmNivlo &window) {
             editExplanation(window, list.at(0).id);
             addExplanation(window, QStringLiteral("T09"), QStringLiteral("刚保存的"));
             const ui::TreeView &tree = *window.controls().Tv;
             const int node = tree.selectedNode();
             EXPECT_EQ(tree.nodeKey(node), QStringLiteral("C%1").arg(window.state().CurExpID));
             // The new node's parent is its group; it must be open, or the selected row would not
             // be visible on the browse tab.
             EXPECT_TRUE(tree.isNodeExpanded(tree.nodeParent(node)));
             QTest::mouseClick(window.controls().btnOk, Qt::LeftButton);
         },
         QStringLiteral("刚保存的")},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // Not inWindow: these steps close the window themselves through OK or Enter, and the text
        // that PickExpText returns is the thing being tested.
        whenShown(test.steps);
        EXPECT_EQ(component::gvch::PickExpText(), test.returned);
    }
    EXPECT_TRUE(m_reporter->errors.empty());
}

// The hidden tree of the browse tab never takes the keys: after a refresh,
// a save or a delete on the edit tab, the focus stays on that tab.
TEST_F(EditOnALibrary, onTheEditTabTheFocusNeverGoesToTheHiddenTree)
{
    // Meant for the delete, the one action here that asks for confirmation.
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
    const std::pair<const char *, std::function<void(dialogs::frmNivlo &)>> actions[] = {
        {"refresh",
         [](dialogs::frmNivlo &window) {
             QTest::mouseClick(window.controls().btnRefresh, Qt::LeftButton);
         }},
        {"save",
         [](dialogs::frmNivlo &window) {
             clickTool(window, "medit");
             typeInto(window.controls().TxtEd[1], QStringLiteral("改过的"));
             clickTool(window, "msave");
         }},
        {"delete", [](dialogs::frmNivlo &window) { clickTool(window, "mdel"); }},
    };
    for (const auto &[name, action] : actions) {
        SCOPED_TRACE(name);
        inWindow([&](dialogs::frmNivlo &window) {
            const ui::TreeView &tree = *window.controls().Tv;
            // The listing is read again in each round because the actions change the library; an
            // id kept from an earlier round might no longer exist.
            editExplanation(window, listed().at(1).id);
            action(window);
            EXPECT_NE(QApplication::focusWidget(), &tree);
            const int selected = tree.selectedNode();
            // Sends a Down key to whatever has the focus. If the tree took keys while hidden, its
            // selection would move, and OK could then return a row the user did not choose.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            EXPECT_EQ(tree.selectedNode(), selected);
        });
    }
    // On the browse tab a refresh gives the tree the focus, as ever.
    inWindow([](dialogs::frmNivlo &window) {
        // The window opens on the browse tab, so no tab change is needed for this counterpart.
        QTest::mouseClick(window.controls().btnRefresh, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), window.controls().Tv);
    });
    EXPECT_TRUE(m_reporter->errors.empty());
}

// An add starts in the group the user is in: the group selected on entering
// the edit tab, or the group of the explanation shown.
TEST_F(EditOnALibrary, anAddStartsInTheGroupTheUserIsIn)
{
    const std::vector<ledger::storage::ExplanationGroup> groups = library().groups();
    // The first case takes the third group, so that its expected id differs from that of the first
    // group.
    ASSERT_GE(groups.size(), 3u);
    const ledger::storage::Explanation shown = listed().back();
    const struct
    {
        const char *name;
        QString selectedKey;
        qint32 groupId;
    } cases[] = {
        {"selectedGroup", QStringLiteral("K%1").arg(groups.at(2).id), groups.at(2).id},
        {"groupOfTheExplanation", QStringLiteral("C%1").arg(shown.id), shown.groupId},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        inWindow([&test](dialogs::frmNivlo &window) {
            const dialogs::NivloControls &c = window.controls();
            c.Tv->expandAll();
            // The selection is made before the tab changes, because the group is taken over on
            // entering the edit tab.
            c.Tv->setSelectedNode(c.Tv->findNode(test.selectedKey));
            c.STab->setCurrentTab(1);
            // The combo showed another group before.
            c.CombCd->setListIndex(0);
            clickTool(window, "madd");
            // Compares group ids through the item data, so the check does not depend on the order
            // of the combo's rows.
            EXPECT_EQ(c.CombCd->itemData(c.CombCd->listIndex()), test.groupId);
        });
    }
}

// Leaving an add with typed changes, by any way out, asks first: go back
// (the default) keeps the add as typed, discard drops it and leaves, save
// saves it and leaves.
TEST_F(EditOnALibrary, leavingAnAddWithTypedChangesAsksToSaveDiscardOrGoBack)
{
    // Clicks the header with the mouse, as a user leaves the tab, instead of calling
    // setCurrentTab. The header sits on a child widget, so the point is found in the tab control's
    // coordinates and then converted to the child's.
    const auto clickHeader = [](dialogs::frmNivlo &window, int tab) {
        const ui::TabControl &tabs = *window.controls().STab;
        const QPoint header = tabs.tabRect(tab).center();
        QWidget *bar = tabs.childAt(header);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->mapFrom(&tabs, header));
    };
    const struct
    {
        const char *name;
        std::function<void(dialogs::frmNivlo &)> leave;
        // True where leaving closes the whole window, false where it goes to the browse tab and
        // the window stays open.
        bool closes;
    } leaves[] = {
        {"ok", [](dialogs::frmNivlo &w) { QTest::mouseClick(w.controls().btnOk, Qt::LeftButton); },
         true},
        {"cancel",
         [](dialogs::frmNivlo &w) { QTest::mouseClick(w.controls().btnCancel, Qt::LeftButton); },
         true},
        {"esc",
         [](dialogs::frmNivlo &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
         true},
        {"closeBox", [](dialogs::frmNivlo &w) { w.close(); }, true},
        {"browseTab", [&clickHeader](dialogs::frmNivlo &w) { clickHeader(w, 0); }, false},
    };
    const std::pair<ui::MessageAnswer, const char *> answers[] = {
        {ui::MessageAnswer::Cancel, "goBack"},
        {ui::MessageAnswer::Discard, "discard"},
        {ui::MessageAnswer::Save, "save"},
    };
    const ledger::storage::Explanation shown = listed().front();
    // Numbers the codes so that no round reuses one that an earlier round saved. Five ways out
    // times three answers give U1 to U15; the save rounds store U3, U6, U9, U12 and U15.
    int round = 0;
    for (const auto &leave : leaves) {
        for (const auto &[answer, answerName] : answers) {
            SCOPED_TRACE(std::string(leave.name) + " " + answerName);
            const QString code = QStringLiteral("U%1").arg(++round);
            ui::ScopedMessageBoxAnswers boxes({answer});
            // Not inWindow, because most of these ways out may have closed the window already by
            // the time the steps end.
            whenShown([&](dialogs::frmNivlo &window) {
                const dialogs::NivloControls &c = window.controls();
                editExplanation(window, shown.id);
                clickTool(window, "madd");
                typeInto(c.TxtEd[0], code);
                typeInto(c.TxtEd[1], QStringLiteral("未保存的摘要"));
                leave.leave(window);

                // Exactly one question per way out: none would lose the typed values silently, and
                // two would trouble the user twice for one step.
                ASSERT_EQ(boxes.asked().size(), 1u);
                const ui::MessageRequest &question = boxes.asked()[0];
                EXPECT_EQ(question.text, QStringLiteral("当前数据已修改，是否保存?"));
                EXPECT_EQ(question.buttons, ui::MessageButtons::SaveDiscardCancel);
                EXPECT_EQ(question.buttonTexts,
                          (QStringList{QStringLiteral("保存"), QStringLiteral("放弃"),
                                       QStringLiteral("返回")}));
                EXPECT_EQ(question.defaultAnswer, ui::MessageAnswer::Cancel);
                const bool goBack = answer == ui::MessageAnswer::Cancel;
                // For example, cancel with discard closes the window, cancel with go back keeps
                // it, and the browse tab keeps it whatever the answer.
                EXPECT_EQ(window.isVisible(), goBack || !leave.closes);
                if (goBack) {
                    EXPECT_EQ(c.STab->currentTab(), 1);
                    EXPECT_EQ(c.TxtEd[0]->text(), code);
                    EXPECT_FALSE(c.TxtEd[0]->isLocked());
                    EXPECT_TRUE(toolEnabled(window, "msave"));
                } else if (!leave.closes) {
                    EXPECT_EQ(c.STab->currentTab(), 0);
                }
                // PickExpText returns once the window is hidden, so a window that stayed open has
                // to be closed here for the loop to go on.
                if (window.isVisible())
                    window.hideForm();
            });
            component::gvch::PickExpText();
            // Looked up after the window has closed: the row exists if the answer was Save, and
            // neither go back nor discard may have written it.
            EXPECT_EQ(explanationCoded(code).has_value(), answer == ui::MessageAnswer::Save);
        }
    }
    EXPECT_TRUE(m_reporter->errors.empty());
    EXPECT_TRUE(library().claims().empty());
}

// Enter while adding goes from the code to the text and then saves; once
// saved, Enter is OK again and returns what was saved. Without changes
// nothing is asked.
TEST_F(EditOnALibrary, enterWhileAddingMovesOnThenSaves)
{
    // Prepared without answers, since no step in this test should bring up a question; the list of
    // questions asked is checked further down.
    ui::ScopedMessageBoxAnswers boxes;
    whenShown([this](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        editExplanation(window, listed().front().id);
        clickTool(window, "madd");
        typeInto(c.TxtEd[0], QStringLiteral("E01"));
        QTest::keyClick(c.TxtEd[0], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), c.TxtEd[1]);
        typeInto(c.TxtEd[1], QStringLiteral("回车保存的"));
        QTest::keyClick(c.TxtEd[1], Qt::Key_Return);
        // This Enter saves and must not also act as OK, so the window stays open and the box is
        // locked again.
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(explanationCoded(QStringLiteral("E01"))->text, QStringLiteral("回车保存的"));
        EXPECT_TRUE(c.TxtEd[1]->isLocked());

        // An edit left without a change closes as ever.
        clickTool(window, "medit");
        QTest::keyClick(c.TxtEd[1], Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    // Leaving with Escape picks nothing, even though a row was saved in the same window.
    EXPECT_EQ(component::gvch::PickExpText(), QString());
    EXPECT_TRUE(boxes.asked().empty());
    // Opens a second window on the saved row: while browsing, the same key in the same box now
    // acts as OK and returns the text.
    whenShown([this](dialogs::frmNivlo &window) {
        editExplanation(window, explanationCoded(QStringLiteral("E01"))->id);
        QTest::keyClick(window.controls().TxtEd[1], Qt::Key_Return);
    });
    EXPECT_EQ(component::gvch::PickExpText(), QStringLiteral("回车保存的"));
}

// Checks the order of the output from the top: the heading, the title of the first group, then
// that group's first explanation. The rest is covered by the line count.
TEST_F(EditOnALibrary, theListCommandPrintsTheWholeLibraryByGroup)
{
    const std::vector<ledger::storage::ExplanationGroup> groups = library().groups();
    const std::vector<ledger::storage::Explanation> explanations =
        library().explanations({std::nullopt,
                                {{ledger::storage::ExplanationField::GroupId},
                                 {ledger::storage::ExplanationField::Code}}});
    // An ASSERT, because element 0 is read below.
    ASSERT_FALSE(explanations.empty());
    const QStringList lines = runProgram({QStringLiteral("list")}).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.at(0), QStringLiteral("凭证摘要库：编码 - 摘要"));
    // The title printed first belongs to the group of the first explanation in the listing, so its
    // name is looked up by that id instead of taking the first entry of groups().
    const auto firstGroup = std::find_if(groups.begin(), groups.end(), [&](const auto &group) {
        return group.id == explanations.at(0).groupId;
    });
    ASSERT_NE(firstGroup, groups.end());
    EXPECT_EQ(lines.at(1), QStringLiteral("摘要类别：") + firstGroup->name);
    EXPECT_EQ(lines.at(2),
              explanations.at(0).code + QStringLiteral(" - ") + explanations.at(0).text);
    // Counts the heading, one line per explanation, the group titles and one empty piece, which
    // split leaves after the final line end. Three explanations under two titles would give 1 + 3
    // + 1 + 2 = 7. The titles are counted from the output itself.
    EXPECT_EQ(lines.size(), qsizetype(1 + explanations.size() + 1 +
                                      lines.filter(QStringLiteral("摘要类别：")).size()));
}

}  // namespace
