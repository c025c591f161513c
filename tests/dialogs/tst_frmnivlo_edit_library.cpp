// The edit tab on a real SQLite library through the reference host's data
// service and task control, beside other processes on the same library: the
// nivlo program, a second login that claims, a client that writes.
#include "component/DialogDrivers.h"
#include "dialogs/SharedDialogs.h"
#include "dialogs/frmNivlo.h"
#include "host/SysObjects.h"
#include "ledger/HostComponents.h"
#include "ledger/props/PropertyStore.h"
#include "ledger/props/PropertyString.h"
#include "ledger/storage/LedgerErrors.h"
#include "ledger/storage/Libraries.h"
#include "ledger/tasks/LoginObject.h"
#include "login/MMTS.h"
#include "platform/framework/HostNames.h"
#include "platform/framework/RecordFields.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/support/QtPrinters.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace nivlo;
using nivlo::testing::clickTool;
using nivlo::testing::editExplanation;
using nivlo::testing::FakeComponent;
using nivlo::testing::typeInto;
using nivlo::testing::whenShown;

namespace {

// A fresh SQLite library in a temporary folder, published as this process's
// login, with its login object, and the reference host's components; fonts
// and help are stand-ins.
class EditOnALibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MMTS::Unload();
        SysObjects::Unload();
        ASSERT_TRUE(m_folder.isValid());
        m_location = m_folder.filePath(QStringLiteral("ledger.sqlite"));
        ledger::registerHostComponents(automation::Registry::global());
        m_login = std::make_shared<ledger::LoginObject>(
            QStringLiteral("wang"),
            ledger::createLibrary(m_location, ledger::Opening::NewStandard));
        ledger::PropertyStore &store = ledger::PropertyStore::instance();
        store.publish(HostNames::PropsStringProperty,
                      ledger::PropertyString::build(
                          {{ledger::PropertyString::User, QStringLiteral("wang")},
                           {ledger::PropertyString::Language, QStringLiteral("CHS")},
                           {ledger::PropertyString::Library, m_location}}));
        store.publish(HostNames::LoginProperty, automation::Variant(m_login));
        m_fontLoader.on(QStringLiteral("GetQ7FontProps"), [](automation::Args &) {
            return automation::Variant(std::make_shared<framework::RecordFields>());
        });
    }

    void TearDown() override
    {
        groupDialog().release();
        libraryWindow().release();
        ledger::PropertyStore::instance().withdraw(HostNames::LoginProperty);
        ledger::PropertyStore::instance().withdraw(HostNames::PropsStringProperty);
        m_login.reset();
        ledger::closeLibraries();
        SysObjects::Unload();
        MMTS::Unload();
    }

    ledger::Storage &library() { return *ledger::openLibrary(m_location); }

    std::optional<ledger::Explanation> explanationCoded(const QString &code)
    {
        for (const ledger::Explanation &e : library().explanations({}))
            if (e.code == code)
                return e;
        return std::nullopt;
    }

    // Opens the window, runs the steps in it, then closes it.
    static void inWindow(const std::function<void(frmNivlo &)> &steps)
    {
        whenShown([&steps](frmNivlo &window) {
            steps(window);
            window.hideForm();
        });
        gvch::PickExpText();
    }

    static void addExplanation(frmNivlo &window, const QString &code, const QString &text)
    {
        const NivloControls &c = window.controls();
        c.STab->setCurrentTab(1);
        clickTool(window, "madd");
        if (c.CombCd->listIndex() < 0)
            c.CombCd->setListIndex(0);
        typeInto(c.TxtEd[0], code);
        typeInto(c.TxtEd[1], text);
        clickTool(window, "msave");
    }

    QString runProgram(const QStringList &arguments)
    {
        QProcess program;
        program.start(QStringLiteral(NIVLO_PROGRAM),
                      QStringList{QStringLiteral("--db"), m_location, QStringLiteral("--lang"),
                                  QStringLiteral("CHS")} +
                          arguments);
        EXPECT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        return QString::fromUtf8(program.readAllStandardOutput());
    }

    nivlo::testing::ReporterRecording m_reporter;
    QString m_location;

private:
    QTemporaryDir m_folder;
    std::shared_ptr<ledger::LoginObject> m_login;
    std::shared_ptr<nivlo::testing::CallLog> m_log = std::make_shared<nivlo::testing::CallLog>();
    FakeComponent m_fontLoader{HostNames::FontLoader, m_log};
    FakeComponent m_helpTool{HostNames::HelpTool, m_log};
};

// A second login on the library in a process of its own, claiming on command.
class SecondLogin
{
public:
    explicit SecondLogin(const QString &library)
    {
        m_process.start(QStringLiteral(NIVLO_SECOND_CLIENT), {library, QStringLiteral("li")});
        EXPECT_EQ(answer(), QStringLiteral("ready"));
    }
    ~SecondLogin()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }

    QString command(const QString &line)
    {
        m_process.write((line + QLatin1Char('\n')).toUtf8());
        return answer();
    }

private:
    QString answer()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(10000))
                return QStringLiteral("no answer");
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QProcess m_process;
};

TEST_F(EditOnALibrary, addEditAndDeleteChangeTheLibraryAndEndEveryClaim)
{
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
    qint32 added = 0;
    inWindow([&](frmNivlo &window) {
        const NivloControls &c = window.controls();
        addExplanation(window, QStringLiteral(" T01 "), QStringLiteral("测试摘要"));
        added = window.state().CurExpID;
        ASSERT_NE(added, 0);
        const std::optional<ledger::Explanation> stored = explanationCoded(QStringLiteral("T01"));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->id, added);
        EXPECT_EQ(stored->text, QStringLiteral("测试摘要"));
        EXPECT_EQ(stored->groupId, c.CombCd->itemData(0));
        EXPECT_NE(c.Tv->findNode(QStringLiteral("C%1").arg(added)), 0);

        clickTool(window, "medit");
        typeInto(c.TxtEd[1], QStringLiteral("改过的摘要"));
        clickTool(window, "msave");
        EXPECT_EQ(explanationCoded(QStringLiteral("T01"))->text, QStringLiteral("改过的摘要"));
        EXPECT_EQ(c.TxtEd[1]->text(), QStringLiteral("改过的摘要"));

        clickTool(window, "mdel");
        EXPECT_FALSE(explanationCoded(QStringLiteral("T01")));
        EXPECT_EQ(c.Tv->findNode(QStringLiteral("C%1").arg(added)), 0);
    });
    EXPECT_TRUE(m_reporter->errors.empty());
    EXPECT_TRUE(library().claims().empty());
}

TEST_F(EditOnALibrary, aCodeTheServiceRefusesIsReportedAndNothingIsWritten)
{
    const ledger::Explanation existing = library().explanations({}).at(0);
    const std::size_t count = library().explanations({}).size();
    inWindow([&](frmNivlo &window) {
        addExplanation(window, existing.code, QStringLiteral("重复的代码"));
        // The typed values stay visible, unsaved, in browse.
        EXPECT_EQ(window.controls().TxtEd[1]->text(), QStringLiteral("重复的代码"));
        EXPECT_TRUE(window.controls().TxtEd[1]->isLocked());
    });
    ASSERT_EQ(m_reporter->errors.size(), 1u);
    EXPECT_EQ(m_reporter->errors[0].number(), ledger::LedgerError::DuplicateCode);
    EXPECT_EQ(library().explanations({}).size(), count);
    EXPECT_TRUE(library().claims().empty());
}

TEST_F(EditOnALibrary, anotherLoginsClaimRefusesSaveAndDeleteUntilItEnds)
{
    const ledger::Explanation existing = library().explanations({}).at(0);
    SecondLogin other(m_location);
    const QString handle = other.command(QStringLiteral("claim Gl0705"));
    ASSERT_GT(handle.toInt(), 0) << handle.toStdString();
    ui::ScopedMessageBoxAnswers answers({ui::MessageAnswer::Ok});
    inWindow([&](frmNivlo &window) {
        const NivloControls &c = window.controls();
        editExplanation(window, existing.id);
        clickTool(window, "medit");
        typeInto(c.TxtEd[1], QStringLiteral("被拒绝的修改"));
        clickTool(window, "msave");
        clickTool(window, "mdel");
        EXPECT_EQ(library().explanations({}).at(0).text, existing.text);
        ASSERT_EQ(m_reporter->errors.size(), 2u);
        for (const automation::Error &error : m_reporter->errors) {
            EXPECT_EQ(error.number(), 16390);
            EXPECT_EQ(error.description(),
                      QStringLiteral("当前使用的功能与其他用户有冲突,目前无法使用!"));
        }
        EXPECT_TRUE(answers.asked().empty()) << "a refused delete asks nothing";

        EXPECT_EQ(other.command(QStringLiteral("commit ") + handle), QStringLiteral("True"));
        clickTool(window, "medit");
        typeInto(c.TxtEd[1], QStringLiteral("放行后的修改"));
        clickTool(window, "msave");
    });
    EXPECT_EQ(m_reporter->errors.size(), 2u);
    EXPECT_EQ(explanationCoded(existing.code)->text, QStringLiteral("放行后的修改"));
    EXPECT_TRUE(library().claims().empty());
}

TEST_F(EditOnALibrary, twoProcessesSeeEachOthersSavesAfterRefresh)
{
    inWindow([&](frmNivlo &window) {
        addExplanation(window, QStringLiteral("P01"), QStringLiteral("本窗口保存的"));
        EXPECT_TRUE(
            runProgram({QStringLiteral("list")}).contains(QStringLiteral("P01 - 本窗口保存的\n")));

        QProcess writer;
        writer.start(QStringLiteral(NIVLO_LIBRARY_WRITER),
                     {m_location, QStringLiteral("P02"), QStringLiteral("别的进程保存的")});
        ASSERT_TRUE(writer.waitForFinished(30000));
        const QString id = QString::fromUtf8(writer.readAllStandardOutput()).trimmed();
        ui::TreeView &tree = *window.controls().Tv;
        EXPECT_EQ(tree.findNode(QStringLiteral("C") + id), 0);
        window.controls().btnRefresh->click();
        const int node = tree.findNode(QStringLiteral("C") + id);
        ASSERT_NE(node, 0);
        EXPECT_EQ(tree.nodeText(node), QStringLiteral("P02 - 别的进程保存的"));
    });
    EXPECT_TRUE(m_reporter->errors.empty());
}

TEST_F(EditOnALibrary, theListCommandPrintsTheWholeLibraryByGroup)
{
    const std::vector<ledger::ExplanationGroup> groups = library().groups();
    const std::vector<ledger::Explanation> explanations = library().explanations(
        {std::nullopt, {{ledger::ExplanationField::GroupId}, {ledger::ExplanationField::Code}}});
    ASSERT_FALSE(explanations.empty());
    const QStringList lines = runProgram({QStringLiteral("list")}).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.at(0), QStringLiteral("凭证摘要库：编码 - 摘要"));
    const auto firstGroup = std::find_if(groups.begin(), groups.end(), [&](const auto &group) {
        return group.id == explanations.at(0).groupId;
    });
    ASSERT_NE(firstGroup, groups.end());
    EXPECT_EQ(lines.at(1), QStringLiteral("摘要类别：") + firstGroup->name);
    EXPECT_EQ(lines.at(2),
              explanations.at(0).code + QStringLiteral(" - ") + explanations.at(0).text);
    EXPECT_EQ(lines.size(), qsizetype(1 + explanations.size() + 1 +
                                      lines.filter(QStringLiteral("摘要类别：")).size()));
}

}  // namespace
