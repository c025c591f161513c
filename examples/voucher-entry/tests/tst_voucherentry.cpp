// SPDX-License-Identifier: Apache-2.0
// The voucher-entry client as its user works it: real key presses and clicks
// in the voucher grid and in Nivlo's library window, on a SQLite library made
// for the test, with the reference host's services and with the client's own
// pick history service.
#include "RecordingPickHistory.h"
#include "VoucherEntry.h"

#include "nivlo/ledger/storage/Libraries.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace storage = nivlo::ledger::storage;
using voucherentry::VoucherWindow;

namespace {

constexpr int kWaitMSecs = 10000;

// The library window, once it shows: a visible top-level window of that name.
QWidget *shownLibraryWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("frmNivlo") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Types the keys into the library window once it has come up and holds the
// focus; true when they were typed. A window that never comes up is not
// waited for without end, and one that the keys leave open is closed.
bool typeIntoLibraryWindow(const QList<Qt::Key> &keys)
{
    QWidget *window = nullptr;
    if (!QTest::qWaitFor([&] { return (window = shownLibraryWindow()) != nullptr; }, kWaitMSecs))
        return false;
    const bool active = QTest::qWaitFor(
        [&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, kWaitMSecs);
    if (active) {
        for (Qt::Key key : keys)
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key);
    }
    if (window->isVisible())
        window->hide();  // ends its modal showing
    return active;
}

// The rows of a list as it shows them ("code - text  group"), each a line.
QStringList rowsOf(const QListView &list)
{
    QStringList rows;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        rows << list.model()->index(row, 0).data().toString();
    return rows;
}

// The text of the line's explanation cell, empty while it has none.
QString explanationAt(const QTableWidget &lines, int row)
{
    const QTableWidgetItem *item = lines.item(row, VoucherWindow::Explanation);
    return item ? item->text() : QString();
}

// The completer's list under the cell being edited, while it shows.
QListView *shownCompletion()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("LstCompletion") && widget->isVisible())
            return qobject_cast<QListView *>(widget);
    }
    return nullptr;
}

// Types the text where the focus is, one key at a time: in the grid the
// first key opens the cell's editor, which takes the rest.
void typeText(const QString &text)
{
    for (const QChar character : text)
        QTest::keyClick(QApplication::focusWidget(), char(character.unicode()));
}

// Shows the window with the focus on the line's explanation cell, where
// typing begins an edit; false when the window never shows.
bool showLineForTyping(VoucherWindow &window, int row)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, kWaitMSecs))
        return false;
    window.lines()->setCurrentCell(row, VoucherWindow::Explanation);
    window.lines()->setFocus();
    return true;
}

// The second click of a double-click at the point, the first having been made.
void secondClickAt(QWidget *viewport, QPoint point)
{
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, point, viewport->mapToGlobal(point),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &doubleClick);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
}

}  // namespace

class VoucherEntryTest : public QObject
{
    Q_OBJECT

public:
    // What the component remembers in the user's settings, and a default
    // library, would go to folders of the run's own.
    static void initMain()
    {
        static QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void f7InTheExplanationCellPicksIntoTheLine();
    void aDoubleClickPicksThroughTheClientsOwnPickService();
    void typingInTheExplanationCellCompletesItWithoutADialog();
    void f7OnTypedTextOpensTheLibraryOnWhatItFinds();

private:
    // How the user opens the library from the explanation cell of a line.
    enum class Opening { F7, DoubleClick };
    // Opens the library from the explanation cell of the line and presses
    // the keys in it; true when the keys were typed and the window closed.
    bool pickWithKeys(VoucherWindow &window, int row, Opening opening, QList<Qt::Key> keys);
    void expectLine(VoucherWindow &window, int row, const storage::Explanation &explanation);

    QTemporaryDir m_folder;
    QString m_library;
    storage::Explanation m_collected;
    storage::Explanation m_summarised;
};

void VoucherEntryTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_library = m_folder.filePath(QStringLiteral("ledger.sqlite"));
    // The standard library with one group more, last in the tree, holding two
    // explanations in the order of their codes.
    const storage::StoragePtr library =
        storage::createLibrary(m_library, storage::Opening::NewStandard);
    const qint32 group = library->createGroup(QStringLiteral("测试类别"));
    m_collected = {0, QStringLiteral("T01"), QStringLiteral("支付本月差旅费"), group, 1};
    m_collected.id = library->createExplanation(m_collected);
    m_summarised = {0, QStringLiteral("T02"), QStringLiteral("收到客户货款"), group, 0};
    m_summarised.id = library->createExplanation(m_summarised);
}

void VoucherEntryTest::cleanupTestCase()
{
    storage::closeLibraries();
}

bool VoucherEntryTest::pickWithKeys(VoucherWindow &window,
                                    int row,
                                    Opening opening,
                                    QList<Qt::Key> keys)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, kWaitMSecs))
        return false;
    QTableWidget &lines = *window.lines();
    lines.setCurrentCell(row, VoucherWindow::Explanation);
    lines.setFocus();
    const QPoint cell =
        lines.visualRect(lines.model()->index(row, VoucherWindow::Explanation)).center();
    if (opening == Opening::DoubleClick)
        QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, cell);
    // The library window is modal: the steps in it are scheduled just before
    // it opens, and end with this call when it never does.
    bool typed = false;
    QTimer steps;
    steps.setSingleShot(true);
    connect(&steps, &QTimer::timeout, this, [&] { typed = typeIntoLibraryWindow(keys); });
    steps.start(0);
    // Either returns once the library window has closed.
    if (opening == Opening::F7)
        QTest::keyClick(&lines, Qt::Key_F7);
    else
        secondClickAt(lines.viewport(), cell);
    return typed && !shownLibraryWindow();
}

void VoucherEntryTest::expectLine(VoucherWindow &window,
                                  int row,
                                  const storage::Explanation &explanation)
{
    const QTableWidgetItem *text = window.lines()->item(row, VoucherWindow::Explanation);
    QVERIFY(text);
    QCOMPARE(text->text(), explanation.text);
    const QTableWidgetItem *flag = window.lines()->item(row, VoucherWindow::NoSummary);
    QVERIFY(flag);
    QCOMPARE(flag->checkState(), explanation.collect == 1 ? Qt::Checked : Qt::Unchecked);
}

void VoucherEntryTest::f7InTheExplanationCellPicksIntoTheLine()
{
    voucherentry::VoucherEntry entry({QStringLiteral("wang"), QStringLiteral("CHS"), m_library});
    QVERIFY(!entry.window().serviceCalls());
    // The last group, opened, its first explanation.
    QVERIFY(pickWithKeys(entry.window(), 1, Opening::F7,
                         {Qt::Key_End, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}));
    expectLine(entry.window(), 1, m_collected);
    QVERIFY(!entry.window().lines()->item(0, VoucherWindow::Explanation));
    // The reference host's pick history counted the pick.
    const auto picks = storage::openLibrary(m_library)->picks(QStringLiteral("wang"));
    QCOMPARE(picks.size(), std::size_t(1));
    QCOMPARE(picks.front().explanationId, m_collected.id);
}

void VoucherEntryTest::aDoubleClickPicksThroughTheClientsOwnPickService()
{
    voucherentry::VoucherEntry entry(
        {QStringLiteral("li"), QStringLiteral("CHS"), m_library, true});
    QVERIFY(pickWithKeys(entry.window(), 0, Opening::DoubleClick,
                         {Qt::Key_End, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}));
    expectLine(entry.window(), 0, m_summarised);
    const QString record = QStringLiteral("Record %1").arg(m_summarised.id);
    QVERIFY(entry.pickLog()->calls().contains(record));
    QCOMPARE(entry.pickLog()->picks().at(m_summarised.id).count, 1);
    QVERIFY(!entry.window().serviceCalls()->findItems(record, Qt::MatchExactly).isEmpty());
    // Not the host's.
    QVERIFY(storage::openLibrary(m_library)->picks(QStringLiteral("li")).empty());
}

void VoucherEntryTest::typingInTheExplanationCellCompletesItWithoutADialog()
{
    voucherentry::VoucherEntry entry({QStringLiteral("zhao"), QStringLiteral("CHS"), m_library});
    VoucherWindow &window = entry.window();
    QVERIFY(showLineForTyping(window, 2));
    QTableWidget &lines = *window.lines();
    typeText(QStringLiteral("chyhjk"));
    const QListView *completion = shownCompletion();
    QVERIFY(completion);
    QCOMPARE(rowsOf(*completion), QStringList{QStringLiteral("204 - 偿还银行借款  付款类")});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!shownCompletion());
    QVERIFY(!shownLibraryWindow());
    QTRY_COMPARE_WITH_TIMEOUT(explanationAt(lines, 2), QStringLiteral("偿还银行借款"), kWaitMSecs);
    QCOMPARE(lines.item(2, VoucherWindow::NoSummary)->checkState(), Qt::Unchecked);

    // Tab takes the match as well and goes on to the next cell; this one's
    // collect flag shows on its line.
    lines.setCurrentCell(3, VoucherWindow::Explanation);
    lines.setFocus();
    typeText(QStringLiteral("T01"));
    QVERIFY(shownCompletion());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(!explanationAt(lines, 3).isEmpty(), kWaitMSecs);
    expectLine(window, 3, m_collected);
    QCOMPARE(lines.currentColumn(), int(VoucherWindow::Account));
    const auto picks = storage::openLibrary(m_library)->picks(QStringLiteral("zhao"));
    QCOMPARE(picks.size(), std::size_t(2));
}

void VoucherEntryTest::f7OnTypedTextOpensTheLibraryOnWhatItFinds()
{
    voucherentry::VoucherEntry entry({QStringLiteral("qian"), QStringLiteral("CHS"), m_library});
    VoucherWindow &window = entry.window();
    QVERIFY(showLineForTyping(window, 4));
    QTableWidget &lines = *window.lines();
    typeText(QStringLiteral("chy"));
    QVERIFY(shownCompletion());
    // In the library window: the search box holds what was typed and the
    // results are what it finds; Down and Enter pick the second.
    QString searched;
    QStringList found;
    QTimer steps;
    steps.setSingleShot(true);
    connect(&steps, &QTimer::timeout, this, [&] {
        QWidget *library = nullptr;
        if (!QTest::qWaitFor([&] { return (library = shownLibraryWindow()) != nullptr; },
                             kWaitMSecs))
            return;
        // The results show once the window has loaded the library.
        const auto *results = library->findChild<QListView *>(QStringLiteral("LstFound"));
        if (QTest::qWaitFor([&] { return results->isVisible(); }, kWaitMSecs))
            found = rowsOf(*results);
        searched = library->findChild<QLineEdit *>(QStringLiteral("TxtFind"))->text();
        typeIntoLibraryWindow({Qt::Key_Down, Qt::Key_Return});
    });
    steps.start(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(searched, QStringLiteral("chy"));
    QCOMPARE(found, (QStringList{QStringLiteral("203 - 偿还应付账款  付款类"),
                                 QStringLiteral("204 - 偿还银行借款  付款类")}));
    QTRY_COMPARE_WITH_TIMEOUT(explanationAt(lines, 4), QStringLiteral("偿还银行借款"), kWaitMSecs);
    QVERIFY(!shownCompletion());
}

QTEST_MAIN(VoucherEntryTest)
#include "tst_voucherentry.moc"
