// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/HelpTool.h"
#include "nivlo/ledger/shell/HelpWindow.h"
#include "tests/shell/PublishedLogin.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nivlo;
using automation::Arg;
using automation::Variant;

namespace {

// Presses F1 in place of a caller and checks the help window that opens: its language, reuse,
// owner, position and closing. A test first publishes a login string, which must stay alive while
// pressF1() runs the tool, and then examines the window that HelpWindow::current() reports. That
// window is shared across the process, so TearDown clears it between tests. Tests with a modal
// dialog press F1 from a timer, because exec() does not return until the dialog ends.
class HelpToolTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (auto *window = ledger::shell::HelpWindow::current())
            window->close();
        // Deferred deletions normally wait for an event loop, and none runs here. Sending them now
        // destroys a window whose deletion is pending, so the next test does not find it as the
        // current one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ShowHELP as the component calls it on F1.
    static ledger::shell::HelpWindow *pressF1(qint32 topic)
    {
        // Named variables, because Arg::ref() needs objects that last for the whole call.
        Variant id = topic;
        Variant firstText = QString();
        Variant firstNumber = qint32(0);
        Variant secondText = QString();
        Variant secondNumber = qint32(0);
        std::make_shared<ledger::shell::HelpTool>()->call(
            QStringLiteral("ShowHELP"),
            {Arg::ref(id), qint16(0), Arg::ref(firstText), Arg::ref(firstNumber),
             Arg::ref(secondText), Arg::ref(secondNumber)});
        return ledger::shell::HelpWindow::current();
    }
};

TEST_F(HelpToolTest, opensTheLibraryTopicInTheLoginLanguageWithoutBlocking)
{
    // The language is also given in lower case, and once behind another field, so it has to be
    // found by its name and not by its position.
    const struct
    {
        QString props;
        QString title;
        QString phrase;
    } cases[] = {
        {QStringLiteral("Language=CHS"), QStringLiteral("凭证摘要库"), QStringLiteral("快捷键")},
        {QStringLiteral("Language=cht"), QStringLiteral("憑證摘要庫"), QStringLiteral("快速鍵")},
        {QStringLiteral("User=li;Language=en"), QStringLiteral("Voucher Explanation Library"),
         QStringLiteral("Keyboard shortcuts")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.props.toStdString());
        // Published for one pass only. The window is not closed in between, so the later passes
        // also check that help already open follows a new language.
        nivlo::testing::PublishedLogin login(c.props);
        ledger::shell::HelpWindow *window = pressF1(120062);
        ASSERT_NE(window, nullptr);
        // Still being visible after pressF1() has returned shows that the call did not wait for
        // the window to close.
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowModality(), Qt::NonModal);
        EXPECT_TRUE(window->hasPage());
        EXPECT_EQ(window->windowTitle(), c.title);
        const QString text = window->browser()->toPlainText();
        EXPECT_TRUE(text.contains(c.phrase));
        for (const char *keys :
             {"Ctrl+F", "Ctrl+P", "Ctrl+N", "Ctrl+L", "Ctrl+A", "Ctrl+E", "Ctrl+S", "Ctrl+D",
              "Ctrl+Tab", "Ctrl+Shift+Tab", "Ctrl+PgDn", "Ctrl+PgUp", "F1", "*", "/"})
            EXPECT_TRUE(text.contains(QLatin1String(keys))) << keys;
    }
}

TEST_F(HelpToolTest, reusesItsWindowAndSaysWhenATopicHasNoHelp)
{
    nivlo::testing::PublishedLogin login(QStringLiteral("Language=EN"));
    ledger::shell::HelpWindow *first = pressF1(120062);
    // A topic without a page: the window is kept, takes the new number and shows it in its
    // message.
    ledger::shell::HelpWindow *second = pressF1(4711);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->topic(), 4711);
    EXPECT_FALSE(second->hasPage());
    EXPECT_TRUE(
        second->browser()->toPlainText().contains(QStringLiteral("No help for this topic")));
    EXPECT_TRUE(second->browser()->toPlainText().contains(QStringLiteral("4711")));
}

TEST_F(HelpToolTest, belongsToTheModalDialogThatAskedSoThatItIsNotBlockedByIt)
{
    nivlo::testing::PublishedLogin login(QStringLiteral("Language=CHS"));
    QDialog library;
    ledger::shell::HelpWindow *window = nullptr;
    // Runs once exec() has started its event loop, when the dialog is already modal; reject() then
    // lets exec() return.
    QTimer::singleShot(0, &library, [&] {
        window = pressF1(120062);
        library.reject();
    });
    library.exec();
    ASSERT_NE(window, nullptr);
    // Qt does not block a modal dialog's own child windows, so the help needs the dialog as its
    // parent while remaining a separate window.
    EXPECT_EQ(window->parentWidget(), &library);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
}

// The help opens beside the window that asked for it (to its right, or to
// its left where the screen ends), fits the screen at any scale, and Esc
// closes it.
TEST_F(HelpToolTest, opensBesideTheWindowThatAskedFitsTheScreenAndEscClosesIt)
{
    nivlo::testing::PublishedLogin login(QStringLiteral("Language=EN"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The owner is an eighth of the screen wide. On a screen from 0 to 1919 that is 240 pixels,
    // placed at 0 or at 1919 + 1 - 240 = 1680, which leaves 1680 free pixels on one side and none
    // on the other.
    const struct
    {
        const char *name;
        int ownerLeft;
        bool right;
    } cases[] = {
        {"room on the right", screen.left(), true},
        {"screen ends on the right", screen.right() + 1 - screen.width() / 8, false},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        QDialog library;
        library.resize(screen.width() / 8, screen.height() / 3);
        library.move(test.ownerLeft, screen.top());
        // Becomes null by itself if closing deletes the window, so the check after Esc can accept
        // a deleted window as well as a hidden one.
        QPointer<ledger::shell::HelpWindow> window;
        QTimer::singleShot(0, &library, [&] {
            window = pressF1(120062);
            ASSERT_TRUE(window);
            const QRect help = window->frameGeometry();
            const QRect owner = library.frameGeometry();
            EXPECT_TRUE(screen.contains(help)) << "fits the screen";
            // Beside the owner where the screen has room for it on that side.
            const int room =
                test.right ? screen.right() - owner.right() : owner.left() - screen.left();
            // On a small or strongly scaled screen the help may be wider than the free side; then
            // only the fit to the screen is checked.
            if (room >= help.width()) {
                // QRect::right() is the last pixel inside, hence the + 1: an owner ending at 239
                // expects help from 240, and one starting at 1680 expects help ending at 1679.
                EXPECT_EQ(test.right ? help.left() : help.right() + 1,
                          test.right ? owner.right() + 1 : owner.left());
            }

            QTest::keyClick(window->browser(), Qt::Key_Escape);
            EXPECT_FALSE(window && window->isVisible());
            library.reject();
        });
        library.exec();
        // Finishes a pending deletion before the next case, so that it does not meet the window
        // already closed here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
