// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/MessageBoxPresenter.h"
#include "nivlo/ledger/shell/ShellServices.h"
#include "nivlo/ledger/shell/Translations.h"
#include "nivlo/automation/ErrorObject.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/ui/MessageBox.h"
#include "nivlo/ui/WidgetObject.h"
#include "tests/support/MessageBoxSteps.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace nivlo;
using ui::MessageAnswer;
using ui::MessageIcon;

namespace {

// Checks the presenter that turns automation errors and plain messages into message boxes, and the
// registration that puts it, the shell's services and the translations in place. The presenter
// tests preset the answers and read back the recorded requests, whereas the button test opens a
// real message box. The error reporter, the registry and the installed translations are shared by
// the whole process, so the tests put the former presenter back and install the language they need
// before looking up a text.
const automation::Error Refused(16390,
                                QStringLiteral("MNetControl.ExecFunc"),
                                QStringLiteral("当前使用的功能与其他用户有冲突,目前无法使用!"));

TEST(MessageBoxPresenter, showsAnErrorCriticallyWithNumberAndSourceAsDetailsAndLogsIt)
{
    ui::ScopedMessageBoxAnswers answers({MessageAnswer::Ok});
    framework::ScopedPresenter presenter(std::make_shared<ledger::shell::MessageBoxPresenter>());
    ::testing::internal::CaptureStderr();
    automation::VariantArray noArguments;
    // Goes through the reporter, so the error's way from a variant to the installed presenter is
    // covered too.
    framework::ErrorReporter::instance().ReportError(automation::errorToVariant(Refused),
                                                     noArguments);
    // Ends the capture before the assertions, because an ASSERT that returned early would leave
    // stderr redirected.
    const std::string log = ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(answers.asked().size(), 1u);
    const ui::MessageRequest &box = answers.asked()[0];
    EXPECT_EQ(box.icon, MessageIcon::Critical);
    EXPECT_EQ(box.text, Refused.description());
    EXPECT_TRUE(box.details.contains(QStringLiteral("16390")));
    EXPECT_TRUE(box.details.contains(Refused.source()));
    const QString logged = QString::fromStdString(log);
    for (const QString &part : {QStringLiteral("16390"), Refused.source(), Refused.description()})
        EXPECT_TRUE(logged.contains(part)) << part.toStdString();
}

TEST(MessageBoxPresenter, namesTheNumberOfAnErrorWithoutDescriptionAndShowsMessagesAsInformation)
{
    // One answer for each of the two boxes that follow.
    ui::ScopedMessageBoxAnswers answers({MessageAnswer::Ok, MessageAnswer::Ok});
    ledger::shell::MessageBoxPresenter presenter;
    ::testing::internal::CaptureStderr();
    // With an empty description the box has no text of its own to show, so the number 429 must
    // appear in it.
    presenter.presentError(automation::Error(429, QStringLiteral("CreateObject"), QString()));
    ::testing::internal::GetCapturedStderr();
    presenter.presentMessage(QStringLiteral("必需输入代码!"));

    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("429")));
    EXPECT_EQ(answers.asked()[1].icon, MessageIcon::Information);
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("必需输入代码!"));
}

TEST(MessageBoxPresenter, selectsTheTextOfATextBoxThatGetsTheFocus)
{
    QWidget window;
    auto *line = new QLineEdit(QStringLiteral("差旅"), &window);
    auto *memo = new QTextEdit(&window);
    memo->setPlainText(QStringLiteral("报销\n差旅费"));
    // A plain container around a line edit: when the container is reported as focused, the text of
    // the inner edit must be selected.
    auto *composite = new QWidget(&window);
    auto *inner = new QLineEdit(QStringLiteral("001"), composite);
    auto *layout = new QVBoxLayout(&window);
    for (QWidget *widget : {static_cast<QWidget *>(line), static_cast<QWidget *>(memo), composite})
        layout->addWidget(widget);
    window.show();

    ledger::shell::MessageBoxPresenter presenter;
    for (QWidget *widget : {static_cast<QWidget *>(line), static_cast<QWidget *>(memo), composite})
        presenter.textGotFocus(ui::widgetToVariant(widget));
    // Lets a selection that was queued rather than made at once take place before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(line->selectedText(), QStringLiteral("差旅"));
    // QTextCursor::selectedText() separates paragraphs with U+2029, not with \n.
    EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("报销\u2029差旅费"));
    EXPECT_EQ(inner->selectedText(), QStringLiteral("001"));
    // A variant that holds no widget must be passed over; the check is simply that the call
    // returns.
    presenter.textGotFocus(automation::Variant(QStringLiteral("not a text box")));
}

TEST(ShellServices, registersEveryServiceAndInstallsTheMessageBoxPresenter)
{
    // setPresenter hands back the presenter it replaces. Clearing it first means that the one
    // taken out after the registration was installed by the registration, and that same exchange
    // restores the former one for later tests.
    auto previous = framework::ErrorReporter::instance().setPresenter(nullptr);
    ledger::shell::registerShellServices(automation::Registry::global(), QStringLiteral("CHS"));
    auto installed = framework::ErrorReporter::instance().setPresenter(previous);
    // The cast also gives null when nothing was installed, so this covers both a missing and a
    // wrong presenter.
    EXPECT_NE(dynamic_cast<ledger::shell::MessageBoxPresenter *>(installed.get()), nullptr);
    for (const QString &name : {framework::HostNames::kLangInfo, framework::HostNames::kResLoader,
                                framework::HostNames::kFontLoader, framework::HostNames::kHelpTool,
                                framework::HostNames::kNotation}) {
        SCOPED_TRACE(name.toStdString());
        // The lower-case name must find the class as well, so the lookup may not depend on letter
        // case.
        EXPECT_NE(automation::createObject(name.toLower()), nullptr);
    }
    // The services answer under their names as the component reaches them.
    auto loader = automation::createObject(framework::HostNames::kResLoader);
    loader->put(QStringLiteral("ResFileBaseName"), QStringLiteral("ebo"));
    loader->put(QStringLiteral("LanguageID"), QStringLiteral("cht"));
    EXPECT_EQ(loader->call(QStringLiteral("LoadString"), {QStringLiteral("删除")}).toString(),
              QStringLiteral("刪除"));
}

TEST(ShellServices, giveTheHostsOwnMessagesInTheLoginLanguage)
{
    const char *source = "类别名称不能为空";
    auto previous = framework::ErrorReporter::instance().setPresenter(nullptr);
    ledger::shell::registerShellServices(automation::Registry::global(), QStringLiteral("en"));
    // The registration installs a presenter as a side effect; the former one goes back before
    // anything else runs.
    framework::ErrorReporter::instance().setPresenter(previous);
    EXPECT_EQ(QCoreApplication::translate("ledger", source),
              QStringLiteral("The group name must not be empty"));
    // Installed over the English texts without removing them first, so the new language must take
    // precedence over the old one.
    ledger::shell::installHostTranslations(ledger::shell::Language::TraditionalChinese);
    EXPECT_EQ(QCoreApplication::translate("ledger", source), QStringLiteral("類別名稱不能為空"));
    // The source texts are themselves simplified Chinese, so here translate() must give back its
    // argument.
    ledger::shell::installHostTranslations(ledger::shell::Language::SimplifiedChinese);
    EXPECT_EQ(QCoreApplication::translate("ledger", source), QString::fromUtf8(source));
}

// The captions of a message box with details as it shows them: its OK,
// Cancel and details buttons.
QStringList buttonsOfAMessageBox()
{
    QStringList captions;
    // Queued before ask(), which blocks until the box is answered. The captions are read while the
    // box is open, and the click on OK then ends it.
    nivlo::testing::whenMessageBoxShown([&captions](QMessageBox &box) {
        for (QAbstractButton *button : box.buttons())
            captions << button->text();
        box.button(QMessageBox::Ok)->click();
    });
    ui::MessageRequest request;
    request.text = QStringLiteral("确定要删除当前数据吗?");
    request.buttons = ui::MessageButtons::OkCancel;
    // QMessageBox offers its details button only when there is detailed text, so this must not be
    // empty.
    request.details = QStringLiteral("错误号：16390");
    ui::MessageBox::ask(nullptr, request);
    // The order of the buttons depends on the platform's style. Sorting goes by code unit, and the
    // expected lists follow it: 取 (U+53D6), 显 (U+663E), 确 (U+786E) in simplified Chinese, but 取, 確
    // (U+78BA), 顯 (U+986F) in traditional, where the last two change places.
    captions.sort();
    return captions;
}

TEST(ShellServices, giveQtsOwnTextsInTheLoginLanguage)
{
    const struct
    {
        ledger::shell::Language language;
        QStringList buttons;
    } cases[] = {
        {ledger::shell::Language::SimplifiedChinese, {"取消", "显示详情...", "确定"}},
        {ledger::shell::Language::TraditionalChinese, {"取消", "確定", "顯示詳情..."}},
        {ledger::shell::Language::English, {"Cancel", "OK", "Show Details..."}},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(ledger::shell::codeOf(test.language).toStdString());
        ledger::shell::installHostTranslations(test.language);
        EXPECT_EQ(buttonsOfAMessageBox(), test.buttons);
    }
    // Where Qt's catalogues are missing, its texts stay English.
    const QTemporaryDir empty;
    // The loop above ended with English, so a Chinese caption now would mean that catalogues were
    // found somewhere other than in this empty folder.
    ledger::shell::installQtTranslations(ledger::shell::Language::SimplifiedChinese, empty.path());
    EXPECT_EQ(buttonsOfAMessageBox(), (QStringList{"Cancel", "OK", "Show Details..."}));
}

}  // namespace
