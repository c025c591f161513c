// SPDX-License-Identifier: Apache-2.0
// Every host call that the library window and the group dialog make fails in
// turn, on the reference host over a real library: the failure is reported
// once (or skipped, or raised to the caller, where that is the behaviour),
// every claimed task is committed, a failed write leaves the library as it
// was, and the window works afterwards.
#include "nivlo/dialogs/SharedDialogs.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/dialogs/frmVchGroup.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/ui/ComboBox.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/MessageBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeView.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/faults/FaultyHost.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace nivlo;
using nivlo::automation::Error;
using nivlo::testing::Fault;
using nivlo::testing::FaultyHost;

namespace {

enum class Action {
    Open,
    Refresh,
    Help,
    Save,
    Edit,
    Delete,
    Print,
    Lookup,
    GroupAdd,
    GroupRename,
    GroupDelete
};

// Every action, under the name its rows carry.
const std::pair<Action, const char *> kActions[] = {
    {Action::Open, "Open"},
    {Action::Refresh, "Refresh"},
    {Action::Help, "Help"},
    {Action::Save, "Save"},
    {Action::Edit, "Edit"},
    {Action::Delete, "Delete"},
    {Action::Print, "Print"},
    {Action::Lookup, "Lookup"},
    {Action::GroupAdd, "GroupAdd"},
    {Action::GroupRename, "GroupRename"},
    {Action::GroupDelete, "GroupDelete"},
};

std::string nameOf(Action action)
{
    for (const auto &[each, name] : kActions)
        if (each == action)
            return name;
    return {};
}

std::vector<Action> allActions()
{
    std::vector<Action> actions;
    for (const auto &entry : kActions)
        actions.push_back(entry.first);
    return actions;
}

bool writes(Action action)
{
    return action == Action::Save || action == Action::Edit || action == Action::Delete ||
           action == Action::GroupAdd || action == Action::GroupRename ||
           action == Action::GroupDelete;
}

// How the injected failure shows: not at all (the step is skipped), through
// the error reporter, or as the error of the method the host called.
enum class Shown { Skipped, Reported, ToCaller };
// What the action leaves in the library: nothing changed, or its write made.
enum class Library { Unchanged, Written };

struct Row
{
    Action action;
    Fault fault;
    Shown shown;
    Library library = Library::Unchanged;
    // Errors that follow from the failure and are reported besides it.
    int followingReports = 0;
    // The opening ends at once with no choice.
    bool windowCloses = false;
    // The group dialog's first list load failed: hidden, it keeps its empty
    // list for the next lookup, until its refresh.
    bool groupListLost = false;
    // A claim granted whose handle never reached the component: the login
    // ends it when it ends.
    bool claimLeftToLogin = false;
};

void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.fault.name().toStdString();
}

// What one run of an action showed.
struct Observed
{
    bool fired = false;
    std::optional<Error> raised;
    std::vector<Error> reports;
    QStringList libraryBefore;
    QStringList libraryAfter;
    bool windowShown = false;
    // The faulted opening's tree: its nodes, and whether it shows.
    int treeNodes = 0;
    bool treeShown = false;
    // The groups of the group dialog opened again after the lookup: as it
    // shows, and after its refresh.
    int groupsReopened = -1;
    int groupsRefreshed = -1;
};

const QString kNewGroup = QStringLiteral("Spare group");
const QString kNewCode = QStringLiteral("901");
const QString kNewText = QStringLiteral("Taxi to the airport");
const QString kRenamed = QStringLiteral("Renamed group");

// Runs steps inside the modal showing of a form of that class once it is
// active; nothing when it never shows. The steps are dropped with `scope`.
template<class FormClass>
void whenActive(QObject &scope, std::function<void(FormClass &)> steps)
{
    QTimer::singleShot(0, &scope, [steps = std::move(steps)] {
        QPointer<FormClass> form = qobject_cast<FormClass *>(QApplication::activeModalWidget());
        if (!form || !QTest::qWaitForWindowActive(form) || !form || !form->isVisible())
            return;
        // The window system may tell the form of its activation only now.
        QCoreApplication::processEvents();
        if (!form || !form->isVisible())
            return;
        steps(*form);
        if (form && form->isVisible())
            form->hideForm();
    });
}

// Closes the host's modal dialog that shows over the library window (the
// notation's) once it is shown.
void closeModalDialog(QObject &scope)
{
    QTimer::singleShot(0, &scope, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

QString openLibraryWindow(std::function<void(dialogs::frmNivlo &)> steps)
{
    QObject scope;
    whenActive<dialogs::frmNivlo>(scope, std::move(steps));
    return automation::createObject(framework::HostNames::kExpView)
        ->call(QStringLiteral("LoadNivlo"))
        .toString();
}

void inGroupDialog(std::function<void(dialogs::frmVchGroup &)> steps)
{
    QObject scope;
    whenActive<dialogs::frmVchGroup>(scope, std::move(steps));
    dialogs::groupDialog().get()->showModal();
    dialogs::groupDialog().get()->unload();
    dialogs::groupDialog().release();
}

void pressKey(QWidget &form, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &form, key, modifiers);
}

void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

int libraryNodes(FaultyHost &host)
{
    return int(host.library()->groups().size() + host.library()->explanations({}).size());
}

qint32 groupNamed(FaultyHost &host, const QString &name)
{
    for (const auto &group : host.library()->groups())
        if (group.name == name)
            return group.id;
    return 0;
}

// The group dialog on the edit tab, on the group of that name.
void editGroup(dialogs::frmVchGroup &dialog, FaultyHost &host, const QString &name)
{
    const dialogs::VchGroupControls &c = dialog.controls();
    nivlo::testing::clickNode(*c.Tv, QStringLiteral("K%1").arg(groupNamed(host, name)));
    c.STab->setCurrentTab(1);
}

void typeName(dialogs::frmVchGroup &dialog, const QString &name)
{
    ui::TextBox &box = *dialog.controls().TxtED;
    box.selectAll();
    QTest::keyClicks(&box, name);
}

class FaultRun
{
public:
    explicit FaultRun(FaultyHost &host) : m_host(host) {}

    Observed run(Action action, const Fault &fault)
    {
        m_fault = fault;
        m_observed.libraryBefore = m_host.libraryContents();
        switch (action) {
            case Action::Open:
                open();
                break;
            case Action::Refresh:
                inWindow([](dialogs::frmNivlo &window) { click(window.controls().btnRefresh); });
                break;
            case Action::Help:
                inWindow([](dialogs::frmNivlo &window) { pressKey(window, Qt::Key_F1); });
                break;
            case Action::Save:
                inWindow(
                    [](dialogs::frmNivlo &window) {
                        const dialogs::NivloControls &c = window.controls();
                        c.STab->setCurrentTab(1);
                        pressKey(window, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClicks(c.TxtEd[0], kNewCode);
                        QTest::keyClicks(c.TxtEd[1], kNewText);
                        c.CombCd->setListIndex(0);
                    },
                    [](dialogs::frmNivlo &window) {
                        pressKey(window, Qt::Key_S, Qt::ControlModifier);
                    });
                break;
            case Action::Edit:
                inWindow(
                    [this](dialogs::frmNivlo &window) {
                        showFirstExplanation(window);
                        pressKey(window, Qt::Key_E, Qt::ControlModifier);
                        ui::TextBox &text = *window.controls().TxtEd[1];
                        text.selectAll();
                        QTest::keyClicks(&text, kNewText);
                    },
                    [](dialogs::frmNivlo &window) {
                        pressKey(window, Qt::Key_S, Qt::ControlModifier);
                    });
                break;
            case Action::Delete:
                inWindow([this](dialogs::frmNivlo &window) { showFirstExplanation(window); },
                         [](dialogs::frmNivlo &window) {
                             const ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
                             pressKey(window, Qt::Key_D, Qt::ControlModifier);
                         });
                break;
            case Action::Print:
                inWindow([](dialogs::frmNivlo &window) {
                    QObject scope;
                    closeModalDialog(scope);
                    click(window.controls().btnPrint);
                });
                break;
            case Action::Lookup:
                lookUp();
                break;
            case Action::GroupAdd:
                inGroups({}, [](dialogs::frmVchGroup &dialog) {
                    dialog.controls().STab->setCurrentTab(1);
                    pressKey(dialog, Qt::Key_A, Qt::ControlModifier);
                    typeName(dialog, kNewGroup);
                });
                break;
            case Action::GroupRename:
                inGroups(kNewGroup, [](dialogs::frmVchGroup &dialog) {
                    pressKey(dialog, Qt::Key_E, Qt::ControlModifier);
                    typeName(dialog, kRenamed);
                });
                break;
            case Action::GroupDelete:
                inGroups(kNewGroup, {});
                break;
        }
        m_observed.libraryAfter = m_host.libraryContents();
        return m_observed;
    }

private:
    // The armed part of an action; what comes before and after runs clean.
    template<class Steps>
    void armed(Steps &&steps)
    {
        m_host.reporter->errors.clear();
        m_host.arm(m_fault);
        steps();
        m_observed.fired = m_host.disarm();
        m_observed.reports = m_host.reporter->errors;
    }

    void open()
    {
        armed([this] {
            try {
                openLibraryWindow([this](dialogs::frmNivlo &window) {
                    m_observed.fired = m_host.disarm();
                    m_observed.windowShown = true;
                    m_observed.treeNodes = window.controls().Tv->nodeCount();
                    m_observed.treeShown = window.controls().Tv->isVisible();
                });
            } catch (const Error &error) {
                m_observed.raised = error;
            }
        });
        // The next opening is a whole one.
        m_host.reporter->errors.clear();
        bool shown = false;
        openLibraryWindow([this, &shown](dialogs::frmNivlo &window) {
            shown = true;
            expectUsable(window);
        });
        EXPECT_TRUE(shown) << "the library window does not open after the failure";
        EXPECT_TRUE(m_host.reporter->errors.empty());
    }

    void inWindow(std::function<void(dialogs::frmNivlo &)> act) { inWindow({}, std::move(act)); }

    // The window prepared, the action armed, then a refresh and any further
    // check that the window works.
    void inWindow(std::function<void(dialogs::frmNivlo &)> prepare,
                  std::function<void(dialogs::frmNivlo &)> act,
                  std::function<void(dialogs::frmNivlo &)> stillWorks = {})
    {
        bool shown = false;
        openLibraryWindow([&](dialogs::frmNivlo &window) {
            shown = true;
            if (prepare)
                prepare(window);
            armed([&] { act(window); });
            expectUsable(window);
            if (stillWorks)
                stillWorks(window);
        });
        ASSERT_TRUE(shown);
    }

    // The first explanation of the library on the edit tab, selected in the
    // tree first.
    void showFirstExplanation(dialogs::frmNivlo &window)
    {
        const ledger::storage::Explanation first = m_host.library()->explanations({}).front();
        ui::TreeView &tree = *window.controls().Tv;
        nivlo::testing::expandGroup(tree, QStringLiteral("K%1").arg(first.groupId));
        nivlo::testing::clickNode(tree, QStringLiteral("C%1").arg(first.id));
        window.controls().STab->setCurrentTab(1);
        ASSERT_EQ(window.controls().TxtEd[0]->text(), first.code);
    }

    // The group dialog opened from the library window's edit tab, while an
    // explanation is being added, and closed at once.
    void lookUp()
    {
        inWindow(
            [](dialogs::frmNivlo &window) {
                window.controls().STab->setCurrentTab(1);
                pressKey(window, Qt::Key_A, Qt::ControlModifier);
            },
            [](dialogs::frmNivlo &window) {
                QObject scope;
                whenActive<dialogs::frmVchGroup>(scope, [](dialogs::frmVchGroup &) {});
                click(window.controls().btn_Srh);
            },
            [this](dialogs::frmNivlo &window) {
                QObject scope;
                whenActive<dialogs::frmVchGroup>(scope, [this](dialogs::frmVchGroup &dialog) {
                    m_observed.groupsReopened = dialog.controls().Tv->nodeCount();
                    click(dialog.controls().btnRefresh);
                    m_observed.groupsRefreshed = dialog.controls().Tv->nodeCount();
                });
                click(window.controls().btn_Srh);
                EXPECT_EQ(window.controls().CombCd->count(),
                          int(m_host.library()->groups().size()));
            });
    }

    // The group dialog; a group of that name is made first, and selected on
    // the edit tab. With no steps the action is the delete, else the steps
    // and a save.
    void inGroups(const QString &group, std::function<void(dialogs::frmVchGroup &)> steps)
    {
        if (!group.isEmpty())
            m_host.library()->createGroup(group);
        m_observed.libraryBefore = m_host.libraryContents();
        bool shown = false;
        inGroupDialog([&](dialogs::frmVchGroup &dialog) {
            shown = true;
            if (!group.isEmpty())
                editGroup(dialog, m_host, group);
            if (steps) {
                steps(dialog);
                armed([&] { pressKey(dialog, Qt::Key_S, Qt::ControlModifier); });
            } else {
                const ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
                armed([&] { pressKey(dialog, Qt::Key_D, Qt::ControlModifier); });
            }
            expectUsable(dialog);
        });
        ASSERT_TRUE(shown);
    }

    // A refresh after the failure works and shows the library as stored.
    void expectUsable(dialogs::frmNivlo &window)
    {
        const std::size_t reported = m_host.reporter->errors.size();
        click(window.controls().btnRefresh);
        EXPECT_EQ(m_host.reporter->errors.size(), reported) << "the refresh after the failure";
        EXPECT_EQ(window.controls().Tv->nodeCount(), libraryNodes(m_host));
        EXPECT_FALSE(window.controls().Tv->isHidden());
    }

    void expectUsable(dialogs::frmVchGroup &dialog)
    {
        const std::size_t reported = m_host.reporter->errors.size();
        click(dialog.controls().btnRefresh);
        EXPECT_EQ(m_host.reporter->errors.size(), reported) << "the refresh after the failure";
        EXPECT_EQ(dialog.controls().Tv->nodeCount(), int(m_host.library()->groups().size()));
    }

    FaultyHost &m_host;
    Fault m_fault;
    Observed m_observed;
};

// What a clean run of the action writes to the library.
QStringList writtenBy(Action action)
{
    FaultyHost host;
    return FaultRun(host).run(action, Fault{}).libraryAfter;
}

// The table: for each action, every host call it makes that can fail, and
// what the failure must do.

namespace N = nivlo::framework::HostNames;

const QString kGetProperty = QStringLiteral("GetProperty");
const QString kGetList = QStringLiteral("GetList");
const QString kPropsString = N::kPropsStringProperty;
const QString kLogin = N::kLoginProperty;
const QString Creation;

Fault call(const QString &object, const QString &member)
{
    return Fault{object, member, {}, {}, {}};
}

// The host does the call's work, and its answer is lost on the way back.
Fault answerLost(const QString &object, const QString &member)
{
    return Fault{object, member, {}, {}, {}, true};
}

// The property string read for the call of the data service that follows
// the creation of its component.
Fault propsFor(const QString &component)
{
    return Fault{N::kShareProps, kGetProperty, kPropsString, component, Creation};
}

// The property store created for that read.
Fault storeFor(const QString &component)
{
    return Fault{N::kShareProps, Creation, {}, component, Creation};
}

const QString kLoginName = FaultyHost::kLoginObjectName;
const QString kTaskExec = QStringLiteral("taskexec");
const QString kCommitTask = QStringLiteral("CommitTask");

// The claim of a save or delete: the ledger's year and period from the
// system profile, the login object from the property store, and the claim.
std::vector<Row> claimRows(Action action)
{
    std::vector<Row> rows;
    for (const Fault &fault : {
             call(N::kGLData, Creation),
             call(N::kGLData, QStringLiteral("SystemProfile")),
             call(FaultyHost::kSystemProfileName, QStringLiteral("GLGetCurrentYear")),
             call(FaultyHost::kSystemProfileName, QStringLiteral("GLGetCurrentPeriod")),
             Fault{N::kShareProps,
                   Creation,
                   {},
                   FaultyHost::kSystemProfileName,
                   QStringLiteral("GLGetCurrentPeriod")},
             Fault{N::kShareProps, kGetProperty, kLogin, {}, {}},
             call(kLoginName, kTaskExec),
         })
        rows.push_back({action, fault, Shown::Reported});
    return rows;
}

// The commit after the write: the login object read again, and the commit;
// the error path commits the claim all the same.
std::vector<Row> commitRows(Action action, const QString &component, const QString &write)
{
    std::vector<Row> rows;
    for (const Fault &fault : {
             Fault{N::kShareProps, Creation, {}, component, write},
             Fault{N::kShareProps, kGetProperty, kLogin, kLoginName, kTaskExec},
             call(kLoginName, kCommitTask),
         })
        rows.push_back({action, fault, Shown::Reported, Library::Written});
    return rows;
}

// Failures of the translation of a text, which falls back to the source
// text silently: the first text of the action reads the login language, and
// a text not yet translated asks the resource loader.
enum class Texts { Known, New };

std::vector<Row> translationRows(Action action, Texts texts, Library library = Library::Unchanged)
{
    std::vector<Row> rows{
        {action, call(N::kShareProps, Creation), Shown::Skipped, library},
        {action, Fault{N::kShareProps, kGetProperty, kPropsString, {}, {}}, Shown::Skipped, library},
    };
    if (texts == Texts::New)
        rows.push_back(
            {action, call(N::kResLoader, QStringLiteral("LoadString")), Shown::Skipped, library});
    return rows;
}

// The same failures once the save has been written and the list read again:
// the tool captions are translated only then.
std::vector<Row> afterTheReload(std::vector<Row> rows, const QString &listComponent)
{
    for (Row &row : rows) {
        row.fault.afterObject = listComponent;
        row.fault.afterMember = kGetList;
    }
    return rows;
}

// The steps of a call of the data service, each failing as a reported error
// of the handler that made it.
std::vector<Row> serviceRows(Action action,
                             const QString &component,
                             const QString &member,
                             Library library = Library::Unchanged,
                             int following = 0,
                             bool closes = false)
{
    std::vector<Row> rows;
    for (const Fault &fault : {call(component, Creation), storeFor(component), propsFor(component),
                               call(component, member)})
        rows.push_back({action, fault, Shown::Reported, library, following, closes});
    return rows;
}

std::vector<Row> buildTable()
{
    std::vector<Row> rows;
    auto add = [&rows](std::vector<Row> more) {
        rows.insert(rows.end(), more.begin(), more.end());
    };

    // Opening: the load sequence's toolbar font reaches the caller; the
    // form font and the captions are skipped; the group list's failure is
    // followed by the tree's; the explanation list's closes the window.
    add(translationRows(Action::Open, Texts::New));
    add({
        {Action::Open, call(N::kResLoader, Creation), Shown::Skipped},
        {Action::Open, call(N::kResLoader, QStringLiteral("ResFileBaseName")), Shown::Skipped},
        {Action::Open, call(N::kResLoader, QStringLiteral("LanguageID")), Shown::Skipped},
        {Action::Open, call(N::kFontLoader, Creation), Shown::Skipped},
        {Action::Open, call(N::kFontLoader, QStringLiteral("SetFrmFont")), Shown::Skipped},
        {Action::Open, call(N::kFontLoader, QStringLiteral("GetQ7FontProps")), Shown::ToCaller},
    });
    add(serviceRows(Action::Open, N::kExpGroupInfo, kGetList, Library::Unchanged, 1));
    add(serviceRows(Action::Open, N::kExpInfo, kGetList, Library::Unchanged, 0, true));

    // A refresh reads the groups again first: their failure leaves the
    // groups as they were, and the explanations are read all the same.
    add(serviceRows(Action::Refresh, N::kExpGroupInfo, kGetList));
    add(serviceRows(Action::Refresh, N::kExpInfo, kGetList));

    // The help tool reads the login's language itself, falling back to the
    // installation's.
    add(translationRows(Action::Help, Texts::Known));
    add({
        {Action::Help, call(N::kHelpTool, Creation), Shown::Reported},
        {Action::Help, call(N::kHelpTool, QStringLiteral("ShowHELP")), Shown::Reported},
    });

    // Explanation saves and deletes: the year and period, the claim, the
    // write, the commit, the ledger data's refresh after a save and the
    // reload. A failure up to the write leaves the library as it was, and
    // every granted claim is committed.
    for (const auto &[action, member] : {std::pair{Action::Save, QStringLiteral("Create")},
                                         std::pair{Action::Edit, QStringLiteral("Update")},
                                         std::pair{Action::Delete, QStringLiteral("Delete")}}) {
        add(claimRows(action));
        add(serviceRows(action, N::kExpUpdate, member));
        add(commitRows(action, N::kExpUpdate, member));
        add({
            {action, answerLost(N::kExpUpdate, member), Shown::Reported, Library::Written},
            {action, answerLost(kLoginName, kCommitTask), Shown::Reported, Library::Written},
            {action, answerLost(kLoginName, kTaskExec), Shown::Reported, Library::Unchanged, 0, false,
             false, true},
        });
        if (action != Action::Delete)
            add({
                {action, Fault{N::kGLData, Creation, {}, kLoginName, kCommitTask}, Shown::Reported,
                 Library::Written},
                {action, call(N::kGLData, QStringLiteral("Refresh")), Shown::Reported,
                 Library::Written},
            });
        add(serviceRows(action, N::kExpGroupInfo, kGetList, Library::Written));
        add(serviceRows(action, N::kExpInfo, kGetList, Library::Written));
    }
    // The translations: the save's of the tool captions, once saved and
    // reloaded; the delete's of its question, after the claim.
    for (const Action action : {Action::Save, Action::Edit})
        add(afterTheReload(translationRows(action, Texts::Known, Library::Written), N::kExpInfo));
    add({
        {Action::Delete, Fault{N::kShareProps, Creation, {}, kLoginName, kTaskExec}, Shown::Skipped,
         Library::Written},
        {Action::Delete, Fault{N::kShareProps, kGetProperty, kPropsString, kLoginName, kTaskExec},
         Shown::Skipped, Library::Written},
        {Action::Delete, call(N::kResLoader, QStringLiteral("LoadString")), Shown::Skipped,
         Library::Written},
    });

    // The print: the notation component and the translation of the
    // listing's texts.
    add(translationRows(Action::Print, Texts::New));
    add({
        {Action::Print, call(N::kNotation, Creation), Shown::Reported},
        {Action::Print, call(N::kNotation, QStringLiteral("Text")), Shown::Reported},
        {Action::Print, call(N::kNotation, QStringLiteral("ShowDialog")), Shown::Reported},
    });

    // The group lookup: the group dialog's load and list fail as in the
    // library window, reported by the lookup and the dialog; the group list
    // read when it closes reports its own failure.
    add(translationRows(Action::Lookup, Texts::New));
    add({
        {Action::Lookup, call(N::kFontLoader, QStringLiteral("SetFrmFont")), Shown::Skipped},
        {Action::Lookup, call(N::kFontLoader, QStringLiteral("GetQ7FontProps")), Shown::Reported},
        {Action::Lookup, Fault{N::kExpGroupInfo, Creation, {}, N::kExpGroupInfo, kGetList},
         Shown::Reported},
        {Action::Lookup, Fault{N::kExpGroupInfo, kGetList, {}, N::kExpGroupInfo, kGetList},
         Shown::Reported},
    });
    for (Row row : serviceRows(Action::Lookup, N::kExpGroupInfo, kGetList)) {
        row.groupListLost = true;
        rows.push_back(row);
    }

    // Group editing: a failure up to the write leaves the library as it
    // was; the reload after it is reported by the reload.
    for (const auto &[action, member] :
         {std::pair{Action::GroupAdd, QStringLiteral("Create")},
          std::pair{Action::GroupRename, QStringLiteral("Update")},
          std::pair{Action::GroupDelete, QStringLiteral("Delete")}}) {
        if (action == Action::GroupDelete)
            add(translationRows(action, Texts::New, Library::Written));
        else
            add(afterTheReload(translationRows(action, Texts::Known, Library::Written),
                               N::kExpGroupInfo));
        add(serviceRows(action, N::kExpGroupUpdate, member));
        add({{action, answerLost(N::kExpGroupUpdate, member), Shown::Reported, Library::Written}});
        add(serviceRows(action, N::kExpGroupInfo, kGetList, Library::Written));
    }
    return rows;
}

const std::vector<Row> &table()
{
    static const std::vector<Row> rows = buildTable();
    return rows;
}

class FaultTable : public ::testing::TestWithParam<Row>
{
protected:
    ~FaultTable() override { dialogs::releaseLibraryDialogs(); }
};

TEST_P(FaultTable, failsAsTheBehaviourSays)
{
    const Row &row = GetParam();
    FaultyHost host;
    const Observed seen = FaultRun(host).run(row.action, row.fault);

    ASSERT_TRUE(seen.fired) << "the call is never made";
    int injected = 0;
    for (const Error &error : seen.reports)
        injected += host.isInjected(error);
    EXPECT_EQ(injected, row.shown == Shown::Reported ? 1 : 0);
    EXPECT_EQ(int(seen.reports.size()), injected + row.followingReports);
    ASSERT_EQ(seen.raised.has_value(), row.shown == Shown::ToCaller);
    if (seen.raised) {
        EXPECT_TRUE(host.isInjected(*seen.raised)) << seen.raised->what();
    }
    if (row.action == Action::Open) {
        EXPECT_EQ(seen.windowShown, row.shown != Shown::ToCaller && !row.windowCloses);
        // A skipped step leaves the whole library in the tree; after a
        // failed group list the tree stays hidden.
        if (row.shown == Shown::Skipped) {
            EXPECT_TRUE(seen.treeShown);
            EXPECT_EQ(seen.treeNodes, libraryNodes(host));
        } else if (seen.windowShown) {
            EXPECT_FALSE(seen.treeShown);
        }
    }

    if (row.action == Action::Lookup) {
        const int groups = int(host.library()->groups().size());
        EXPECT_EQ(seen.groupsReopened, row.groupListLost ? 0 : groups);
        EXPECT_EQ(seen.groupsRefreshed, groups);
    }

    if (row.claimLeftToLogin) {
        EXPECT_EQ(host.library()->claims().size(), 1u);
        host.endLogin();
    } else {
        EXPECT_EQ(host.committedClaims(), host.grantedClaims());
    }
    EXPECT_TRUE(host.library()->claims().empty()) << "a claim is left behind";
    if (row.library == Library::Unchanged) {
        EXPECT_EQ(seen.libraryAfter, seen.libraryBefore);
    } else {
        EXPECT_EQ(seen.libraryAfter, writtenBy(row.action));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultTable, ::testing::ValuesIn(table()), [](const auto &info) {
    return nameOf(info.param.action) + '_' + info.param.fault.name().toStdString();
});

// The table holds every kind of host call that each action makes.
class FaultCoverage : public ::testing::TestWithParam<Action>
{
protected:
    ~FaultCoverage() override { dialogs::releaseLibraryDialogs(); }
};

TEST_P(FaultCoverage, everyHostCallOfTheActionIsInTheTable)
{
    FaultyHost host;
    const Observed seen = FaultRun(host).run(GetParam(), Fault{});
    EXPECT_TRUE(seen.reports.empty());
    EXPECT_EQ(seen.libraryAfter != seen.libraryBefore, writes(GetParam()));
    QStringList listed;
    for (const Row &row : table())
        if (row.action == GetParam())
            listed << FaultyHost::signatureOf(row.fault);
    for (const QString &signature : host.reached())
        EXPECT_TRUE(listed.contains(signature, Qt::CaseInsensitive))
            << signature.toStdString() << " fails in no row";
}

INSTANTIATE_TEST_SUITE_P(Actions,
                         FaultCoverage,
                         ::testing::ValuesIn(allActions()),
                         [](const auto &info) { return nameOf(info.param); });

}  // namespace
