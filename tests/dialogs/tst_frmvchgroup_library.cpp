// SPDX-License-Identifier: Apache-2.0
// The group dialog on a real library: what the data service refuses, and
// what the library window's group combo shows after the dialog changed the
// groups.
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/dialogs/SharedDialogs.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/dialogs/frmVchGroup.h"
#include "nivlo/ledger/HostComponents.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordFields.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/ComboBox.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/MessageBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeView.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/support/QtPrinters.h"
#include "nivlo/recordbar/RecordBarDesign.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace nivlo;
using nivlo::testing::clickNode;
using nivlo::testing::FakeComponent;
using nivlo::testing::whenGroupDialogShown;
using nivlo::testing::whenShown;

namespace {

// A fresh SQLite library in a temporary folder, published as this process's
// login with the reference host's data service; fonts and help are stand-ins.
class GroupsOnALibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The login is reached through static calls, so state left by an earlier test in the same
        // process is dropped before this one sets up its own.
        login::MMTS::Unload();
        // A fatal failure here ends SetUp and skips the test body, but GoogleTest still runs
        // TearDown.
        ASSERT_TRUE(m_folder.isValid());
        m_location = m_folder.filePath(QStringLiteral("ledger.sqlite"));
        ledger::storage::createLibrary(m_location, ledger::storage::Opening::NewStandard);
        ledger::registerHostComponents(automation::Registry::global());
        // The published string carries the same path that library() opens, so the dialogs and the
        // checks work on one file. It is published after the library has been created there.
        ledger::props::PropertyStore::instance().publish(
            framework::HostNames::kPropsStringProperty,
            ledger::props::PropertyString::build(
                {{ledger::props::PropertyString::kUser, QStringLiteral("wang")},
                 {ledger::props::PropertyString::kLanguage, QStringLiteral("CHS")},
                 {ledger::props::PropertyString::kLibrary, m_location}}));
        // The answer is an empty record, so no font settings reach the forms.
        m_fontLoader.on(QStringLiteral("GetQ7FontProps"), [](automation::Args &) {
            return automation::Variant(std::make_shared<framework::RecordFields>());
        });
    }

    // Undoes SetUp from the outside in: the forms go while the login string and the library still
    // exist, then the string, then the open library. The folder is deleted later, by the
    // destructor of m_folder, when the file is closed.
    void TearDown() override
    {
        dialogs::groupDialog().release();
        dialogs::libraryWindow().release();
        ledger::props::PropertyStore::instance().withdraw(
            framework::HostNames::kPropsStringProperty);
        ledger::storage::closeLibraries();
        login::MMTS::Unload();
    }

    // Looks the library up by path on each call. Don't keep the reference beyond closeLibraries()
    // in TearDown.
    ledger::storage::Storage &library() { return *ledger::storage::openLibrary(m_location); }

    // Reads the group list from the storage each time, so it shows what was saved and not what a
    // dialog displays. The comparison is exact, including case and blanks.
    qint32 groupNamed(const QString &name)
    {
        for (const ledger::storage::ExplanationGroup &group : library().groups()) {
            if (group.name == name)
                return group.id;
        }
        // Zero means that no group has this name; the tests rely on it never being the id of a
        // group they created.
        return 0;
    }

    // Selects the group in the tree, goes to the edit tab and presses the
    // shortcut of the tool.
    static void pressOnGroup(dialogs::frmVchGroup &dialog, qint32 groupId, Qt::Key shortcut)
    {
        // Node keys are "K" followed by the group id, so id 7 is found as "K7". The tab is
        // switched before the key is sent, because the key goes to whichever widget has the focus
        // by then; there must be one, so the dialog has to be on screen.
        const dialogs::VchGroupControls &c = dialog.controls();
        clickNode(*c.Tv, QStringLiteral("K%1").arg(groupId));
        c.STab->setCurrentTab(1);
        QTest::keyClick(QApplication::focusWidget(), shortcut, Qt::ControlModifier);
    }

    // Ctrl+E opens the edit before the text is replaced, and Ctrl+S saves it. The result isn't
    // checked here: after a refused save the edit is still open, and the caller examines that
    // state.
    static void rename(dialogs::frmVchGroup &dialog, qint32 groupId, const QString &name)
    {
        pressOnGroup(dialog, groupId, Qt::Key_E);
        dialog.controls().TxtED->setText(name);
        QTest::keyClick(dialog.controls().TxtED, Qt::Key_S, Qt::ControlModifier);
    }

    // GoogleTest builds a new fixture for each test, so the errors counted here are those of the
    // current test alone.
    nivlo::testing::ReporterRecording m_reporter;

private:
    QTemporaryDir m_folder;
    QString m_location;
    // Declared before the two fakes, because members are initialised in order of declaration and
    // both take this log.
    std::shared_ptr<nivlo::testing::CallLog> m_log = std::make_shared<nivlo::testing::CallLog>();
    FakeComponent m_fontLoader{framework::HostNames::kFontLoader, m_log};
    FakeComponent m_helpTool{framework::HostNames::kHelpTool, m_log};
};

TEST_F(GroupsOnALibrary, aNameAlreadyTakenIsReportedAndTheGroupStaysAsItWas)
{
    const qint32 fuel = library().createGroup(QStringLiteral("Fuel"));
    library().createGroup(QStringLiteral("Rent"));
    // Registers the steps first; they run once showModal() below has put the dialog up. Capturing
    // locals by reference works because the test body is still inside that call.
    whenGroupDialogShown([&](dialogs::frmVchGroup &dialog) {
        const dialogs::VchGroupControls &c = dialog.controls();
        // The blanks around the name are deliberate: " Rent " must still clash with the stored
        // "Rent".
        rename(dialog, fuel, QStringLiteral(" Rent "));

        // Guards the access to errors[0] below; an ASSERT in a lambda returns from the lambda, not
        // from the test.
        ASSERT_EQ(m_reporter->errors.size(), 1u);
        EXPECT_EQ(m_reporter->errors[0].number(),
                  ledger::storage::LedgerError::kDuplicateGroupName);
        // The edit stays open with the refused name; its cancel shows the stored one.
        EXPECT_TRUE(c.TxtED->isEnabled());
        EXPECT_EQ(c.TxtED->text(), QStringLiteral(" Rent "));
        const toolbar::Band &band = c.Bar->band(recordbar::kToolBandKey);
        EXPECT_EQ(band.tool(QStringLiteral("medit")).caption(), QStringLiteral("取消"));
        EXPECT_TRUE(band.tool(QStringLiteral("msave")).isEnabled());
        EXPECT_EQ(dialog.state().CurGroupID, fuel);
        EXPECT_EQ(c.Tv->nodeText(c.Tv->findNode(QStringLiteral("K%1").arg(fuel))),
                  QStringLiteral("Fuel"));
        // The answer has to be in place before the key press, since cancelling a changed name asks
        // a question. Ctrl+E is the cancel here, as the tool now bears that caption.
        ui::ScopedMessageBoxAnswers discard({ui::MessageAnswer::Discard});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(discard.asked().size(), 1u);
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("Fuel"));
        EXPECT_FALSE(c.TxtED->isEnabled());
        // Hiding the form lets showModal() return, so that the checks after it can run.
        dialog.hideForm();
    });
    dialogs::groupDialog().get()->showModal();
    EXPECT_EQ(groupNamed(QStringLiteral("Fuel")), fuel);
}

// After a delete the ids have a gap, so that a group's list position is
// another group's id: a rename changes the group it shows, by its id.
TEST_F(GroupsOnALibrary, aRenameAfterADeleteChangesTheGroupShownNotTheOneAtItsPosition)
{
    const qint32 first = library().createGroup(QStringLiteral("Fuel"));
    const qint32 second = library().createGroup(QStringLiteral("Rent"));
    const qint32 third = library().createGroup(QStringLiteral("Travel"));
    library().deleteGroup(first);
    // Checks the premise of the test. If the new library holds N groups with ids 1 to N, the three
    // get N+1, N+2 and N+3; after the first is deleted, N+2 groups remain, which equals the id of
    // Rent while Travel is last in the list.
    ASSERT_EQ(qint32(library().groups().size()), second) << "Travel sits at Rent's id";
    whenGroupDialogShown([&](dialogs::frmVchGroup &dialog) {
        rename(dialog, third, QStringLiteral("Travel+"));
        EXPECT_EQ(dialog.state().CurGroupID, third);
        EXPECT_EQ(dialog.controls().TxtED->text(), QStringLiteral("Travel+"));
        dialog.hideForm();
    });
    dialogs::groupDialog().get()->showModal();
    EXPECT_TRUE(m_reporter->errors.empty());
    EXPECT_EQ(groupNamed(QStringLiteral("Travel+")), third);
    // Rent would be the one changed if the position were taken for an id.
    EXPECT_EQ(groupNamed(QStringLiteral("Rent")), second);
}

// A rename of a group that someone renamed since the dialog read it is
// refused with the name it has now, and the typed name stays in the box.
TEST_F(GroupsOnALibrary, aRenameOverARenameMadeMeanwhileIsRefused)
{
    const qint32 fuel = library().createGroup(QStringLiteral("Fuel"));
    whenGroupDialogShown([&](dialogs::frmVchGroup &dialog) {
        // Done while the dialog is already showing, so its copy of the name is still "Fuel" when
        // the save compares.
        library().renameGroup(fuel, QStringLiteral("Petrol"));
        rename(dialog, fuel, QStringLiteral("Diesel"));
        ASSERT_EQ(m_reporter->errors.size(), 1u);
        EXPECT_EQ(m_reporter->errors[0].description(),
                  QStringLiteral("这个摘要类别在您修改期间已被其他用户改为“Petrol”，您的修改没有保存"));
        EXPECT_EQ(dialog.controls().TxtED->text(), QStringLiteral("Diesel"));
        dialog.hideForm();
    });
    dialogs::groupDialog().get()->showModal();
    EXPECT_EQ(groupNamed(QStringLiteral("Petrol")), fuel);
}

// A name the library refuses leaves the add open with the typed name; what
// comes next acts on no other group.
TEST_F(GroupsOnALibrary, aRefusedAddStaysOpenAndTheNextStepChangesNoOtherGroup)
{
    const qint32 fuel = library().createGroup(QStringLiteral("Fuel"));
    library().createGroup(QStringLiteral("Rent"));
    // Counted after both groups exist, so the single successful add must give exactly one more.
    const std::size_t groups = library().groups().size();
    // Ok would confirm a delete. If Ctrl+D got through during the add, the question would be
    // recorded here and Fuel would be lost, so the checks at the end would fail.
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
    whenGroupDialogShown([&](dialogs::frmVchGroup &dialog) {
        const dialogs::VchGroupControls &c = dialog.controls();
        // Fuel is selected before the add starts, which makes it the group that a stray delete or
        // edit would hit.
        pressOnGroup(dialog, fuel, Qt::Key_A);
        c.TxtED->setText(QStringLiteral("Rent"));
        QTest::keyClick(c.TxtED, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(m_reporter->errors.size(), 1u);
        EXPECT_TRUE(c.TxtED->isEnabled());
        EXPECT_EQ(c.TxtED->text(), QStringLiteral("Rent"));

        // Edit and delete are out of reach while adding; a new name saves a new group.
        QTest::keyClick(c.TxtED, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(c.TxtED, Qt::Key_E, Qt::ControlModifier);
        c.TxtED->setText(QStringLiteral("Fuel 2"));
        QTest::keyClick(c.TxtED, Qt::Key_S, Qt::ControlModifier);
        // groupNamed() gives 0 for a missing group, so this equality alone doesn't prove the save;
        // the check for a nonzero id after the dialog closes does.
        EXPECT_EQ(dialog.state().CurGroupID, groupNamed(QStringLiteral("Fuel 2")));
        dialog.hideForm();
    });
    dialogs::groupDialog().get()->showModal();
    EXPECT_EQ(groupNamed(QStringLiteral("Fuel")), fuel);
    EXPECT_NE(groupNamed(QStringLiteral("Fuel 2")), 0);
    EXPECT_EQ(library().groups().size(), groups + 1);
    EXPECT_TRUE(answers.asked().empty());
}

// Each case opens the library window, picks the group in its combo, opens the group dialog from
// there, changes the group and confirms. The combo's items are then compared with the stored
// groups.
TEST_F(GroupsOnALibrary, theComboLosesTheSelectedGroupThatTheDialogRenamedOrDeleted)
{
    struct Case
    {
        const char *name;
        std::function<void(dialogs::frmVchGroup &, qint32 group)> change;
        QString nameAfter;  // empty: the group is gone
    };
    const Case cases[] = {
        {"renamed",
         [](dialogs::frmVchGroup &dialog, qint32 group) {
             rename(dialog, group, QStringLiteral("Fuel+"));
         },
         QStringLiteral("Fuel+")},
        {"deleted",
         [](dialogs::frmVchGroup &dialog, qint32 group) {
             // Lives until the lambda returns, so it covers the question that the delete key
             // raises.
             ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
             pressOnGroup(dialog, group, Qt::Key_D);
         },
         QString()},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const qint32 group = library().createGroup(QStringLiteral("Fuel"));
        // Filled while the window is up and checked after it has closed, hence declared outside
        // the callback.
        QStringList comboAfter;
        whenShown([&](dialogs::frmNivlo &window) {
            const dialogs::NivloControls &c = window.controls();
            c.STab->setCurrentTab(1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            // Makes sure the group really was selected; otherwise the missing selection checked
            // below would prove nothing.
            ASSERT_TRUE(c.CombCd->setText(QStringLiteral("Fuel")));
            // Must be registered before the click on btn_Srh, which brings up the group dialog.
            // The click returns after btnOk has closed that dialog, so the lines below it see the
            // combo as updated.
            whenGroupDialogShown([&](dialogs::frmVchGroup &dialog) {
                test.change(dialog, group);
                QTest::mouseClick(dialog.controls().btnOk, Qt::LeftButton);
            });
            QTest::mouseClick(c.btn_Srh, Qt::LeftButton);

            // The selection is dropped in the rename case too, although the group still exists
            // under its new name.
            EXPECT_EQ(c.CombCd->listIndex(), -1);
            for (int item = 0; item < c.CombCd->count(); ++item)
                comboAfter << c.CombCd->itemText(item);
            window.hideForm();
        });
        // Opens the library window, which runs the steps registered above.
        component::gvch::PickExpText();
        EXPECT_TRUE(m_reporter->errors.empty());
        EXPECT_FALSE(comboAfter.contains(QStringLiteral("Fuel")));
        // One item for each stored group, so neither a stale entry nor a duplicate can remain.
        EXPECT_EQ(comboAfter.size(), qsizetype(library().groups().size()));
        if (!test.nameAfter.isEmpty()) {
            EXPECT_TRUE(comboAfter.contains(test.nameAfter));
            // Removes the renamed group, so the next case starts from the same groups. It comes
            // after the size check, which needs the group still stored.
            library().deleteGroup(group);
        }
    }
}

}  // namespace
