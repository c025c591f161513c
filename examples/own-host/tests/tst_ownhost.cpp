// SPDX-License-Identifier: Apache-2.0
// The own-host client as its user works it: real key presses in its window
// and in Nivlo's library window, with nothing behind them but the client's
// own services and its library in memory.
#include "ClientWindow.h"
#include "OwnHost.h"

#include "nivlo/automation/Registry.h"
#include "nivlo/component/ExpView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using ownhost::Explanation;

namespace {

constexpr int kWaitMSecs = 10000;

// The library window, once it shows and holds the focus.
QWidget *activeLibraryWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("frmNivlo") && widget->isVisible() &&
            QGuiApplication::focusWindow() == widget->windowHandle())
            return widget;
    }
    return nullptr;
}

bool libraryWindowShown()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("frmNivlo") && widget->isVisible())
            return true;
    }
    return false;
}

// What the code and text fields of the library window's edit tab show.
QStringList editedTexts(const QWidget &window)
{
    QStringList texts;
    for (const char *name : {"TxtEd0", "TxtEd1"})
        texts << window.findChild<QPlainTextEdit *>(QLatin1String(name))->toPlainText();
    return texts;
}

// A key as the user presses it where the focus is.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Clicks OK of the question box once it shows; false when none showed.
bool confirmQuestion()
{
    QMessageBox *box = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                return (box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) !=
                       nullptr;
            },
            kWaitMSecs))
        return false;
    box->button(QMessageBox::Ok)->click();
    return true;
}

}  // namespace

class OwnHostTest : public QObject
{
    Q_OBJECT

public:
    // The window sizes and search settings that the component keeps per
    // user go to a folder of the run's own.
    static void initMain()
    {
        static QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void f7PicksFromTheOwnLibraryAndRecordsThePick();
    void typingCompletesFromTheOwnLibrary();
    void anExplanationAddedInTheLibraryWindowIsSavedUnderAClaim();
    void aRefusalOfTheOwnLibraryIsShownAndTheTypedFieldsStay();
    void aDeleteWaitsForAnotherUsersClaimAndThenAsksAndDeletes();

private:
    // Opens the library window from the client's field with F7 and runs the
    // steps in it; true once they ran and the window closed. A window that
    // never comes up is not waited for without end, and one the steps
    // leave open is closed.
    bool inLibraryWindow(const std::function<void()> &steps);
    qint32 idOf(const QString &code) const { return library().explanationCoded(code)->id; }
    ownhost::MemoryLibrary &library() const { return *m_session->library; }
    bool logged(const QString &line) const { return m_session->log->lines().contains(line); }

    std::shared_ptr<ownhost::Session> m_session;
    std::optional<ownhost::OwnHost> m_host;
    std::optional<ownhost::ClientWindow> m_window;
    qint32 m_receipts = 0;
    qint32 m_payments = 0;
};

void OwnHostTest::initTestCase()
{
    nivlo::component::registerComponentClasses(nivlo::automation::Registry::global());
}

void OwnHostTest::init()
{
    m_session = std::make_shared<ownhost::Session>();
    m_session->user = QStringLiteral("wang");
    m_receipts = library().addGroup(QStringLiteral("收款类"));
    m_payments = library().addGroup(QStringLiteral("付款类"));
    library().addExplanation(
        {0, QStringLiteral("101"), QStringLiteral("收到客户货款"), m_receipts});
    library().addExplanation(
        {0, QStringLiteral("201"), QStringLiteral("支付供应商货款"), m_payments});
    library().addExplanation(
        {0, QStringLiteral("202"), QStringLiteral("报销差旅费"), m_payments, true});
    m_host.emplace(m_session);
    m_window.emplace(*m_session->log);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(&*m_window, kWaitMSecs));
    m_window->activateWindow();
    m_window->explanation()->setFocus();
}

void OwnHostTest::cleanup()
{
    m_window.reset();
    m_host.reset();
}

bool OwnHostTest::inLibraryWindow(const std::function<void()> &steps)
{
    bool ran = false;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, [&] {
        if (!QTest::qWaitFor([] { return activeLibraryWindow() != nullptr; }, kWaitMSecs))
            return;
        QWidget *window = activeLibraryWindow();
        steps();
        ran = true;
        if (window->isVisible())
            window->hide();  // ends its modal showing
    });
    timer.start(0);
    QTest::keyClick(m_window->explanation(), Qt::Key_F7);
    return ran && !libraryWindowShown();
}

void OwnHostTest::f7PicksFromTheOwnLibraryAndRecordsThePick()
{
    // The last group, opened, its second explanation.
    QVERIFY(inLibraryWindow([] {
        for (Qt::Key key : {Qt::Key_End, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
            press(key);
    }));
    QCOMPARE(m_window->explanation()->text(), QStringLiteral("报销差旅费"));
    QVERIFY(m_window->collect()->isChecked());
    const std::vector<ownhost::Pick> picks = library().picksOf(QStringLiteral("wang"));
    QCOMPARE(picks.size(), std::size_t(1));
    QCOMPARE(picks.front().explanationId, idOf(QStringLiteral("202")));
    QVERIFY(logged(QStringLiteral("VoucherExpPicks.Record %1").arg(idOf(QStringLiteral("202")))));
    QVERIFY(!m_window->log()
                 ->findItems(QStringLiteral("VoucherExpInfo.GetList"), Qt::MatchExactly)
                 .isEmpty());

    // Opened again on what the field holds; Esc twice cancels and keeps it.
    QVERIFY(inLibraryWindow([] {
        press(Qt::Key_Escape);
        press(Qt::Key_Escape);
    }));
    QCOMPARE(m_window->explanation()->text(), QStringLiteral("报销差旅费"));
    QVERIFY(m_window->collect()->isChecked());
}

void OwnHostTest::typingCompletesFromTheOwnLibrary()
{
    QTest::keyClicks(m_window->explanation(), QStringLiteral("10"));
    QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("VoucherExpInfo.GetList")), kWaitMSecs);
    QTest::keyClick(m_window->explanation(), Qt::Key_Return);
    QCOMPARE(m_window->explanation()->text(), QStringLiteral("收到客户货款"));
    QVERIFY(!m_window->collect()->isChecked());
    QCOMPARE(library().picksOf(QStringLiteral("wang")).front().explanationId,
             idOf(QStringLiteral("101")));
}

void OwnHostTest::anExplanationAddedInTheLibraryWindowIsSavedUnderAClaim()
{
    // On the last group, the edit tab, an add there: code, Enter, text, Enter saves.
    QVERIFY(inLibraryWindow([] {
        press(Qt::Key_End);
        press(Qt::Key_Tab, Qt::ControlModifier);
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("203"));
        press(Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Water bill"));
        press(Qt::Key_Return);
    }));
    const std::optional<Explanation> added = library().explanationCoded(QStringLiteral("203"));
    QVERIFY(added);
    QCOMPARE(added->text, QStringLiteral("Water bill"));
    QCOMPARE(added->groupId, m_payments);
    QVERIFY(!added->collect);
    // Claimed before the write, committed after it.
    const QStringList &lines = m_session->log->lines();
    const qsizetype claimed = lines.indexOf(QStringLiteral("taskexec"));
    const qsizetype created = lines.indexOf(QStringLiteral("VoucherExpUpdate.Create"));
    QVERIFY(claimed >= 0 && created > claimed);
    QVERIFY(lines.indexOf(QStringLiteral("CommitTask"), created) > created);
    QVERIFY(library().claims().empty());
    QVERIFY(!lines.filter(QStringLiteral("error")).size());
}

void OwnHostTest::aRefusalOfTheOwnLibraryIsShownAndTheTypedFieldsStay()
{
    QStringList typedTexts;
    QVERIFY(inLibraryWindow([&typedTexts] {
        press(Qt::Key_End);
        press(Qt::Key_Tab, Qt::ControlModifier);
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("201"));
        press(Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Taken code"));
        press(Qt::Key_Return);
        typedTexts = editedTexts(*activeLibraryWindow());
    }));
    QVERIFY(logged(QStringLiteral("error %1 (VoucherExpUpdate.Create): The code 201 is taken by "
                                  "“支付供应商货款”.")
                       .arg(ownhost::OwnError::kCodeTaken)));
    QCOMPARE(typedTexts, (QStringList{QStringLiteral("201"), QStringLiteral("Taken code")}));
    QCOMPARE(library().explanationCoded(QStringLiteral("201"))->text,
             QStringLiteral("支付供应商货款"));
    QVERIFY(library().claims().empty());
}

void OwnHostTest::aDeleteWaitsForAnotherUsersClaimAndThenAsksAndDeletes()
{
    const qint32 others = library().claim(QStringLiteral("Gl0705"), QStringLiteral("li"));
    const auto toFirstOfLastGroup = [] {
        for (Qt::Key key : {Qt::Key_End, Qt::Key_Right, Qt::Key_Down})
            press(key);
        press(Qt::Key_Tab, Qt::ControlModifier);
    };
    QVERIFY(inLibraryWindow([&] {
        toFirstOfLastGroup();
        press(Qt::Key_D, Qt::ControlModifier);
    }));
    QVERIFY(!m_session->log->lines()
                 .filter(QStringLiteral("error 16390 (MNetControl.ExecFunc)"))
                 .isEmpty());
    QVERIFY(!logged(QStringLiteral("VoucherExpUpdate.Delete")));
    QVERIFY(library().explanationCoded(QStringLiteral("201")));
    QCOMPARE(library().claims().size(), std::size_t(1));

    QVERIFY(library().commit(others));
    bool asked = false;
    QVERIFY(inLibraryWindow([&] {
        toFirstOfLastGroup();
        QTimer::singleShot(0, [&asked] { asked = confirmQuestion(); });
        press(Qt::Key_D, Qt::ControlModifier);
    }));
    QVERIFY(asked);
    QVERIFY(logged(QStringLiteral("VoucherExpUpdate.Delete")));
    QVERIFY(!library().explanationCoded(QStringLiteral("201")));
    QVERIFY(library().explanationCoded(QStringLiteral("202")));
    QVERIFY(library().claims().empty());
}

QTEST_MAIN(OwnHostTest)
#include "tst_ownhost.moc"
