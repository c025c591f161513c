// SPDX-License-Identifier: Apache-2.0
#include "tests/support/ModalWatchdog.h"
#include "tests/support/QtWarnings.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace nivlo::testing;
using namespace std::chrono_literals;

namespace {

TEST(QtWarnings, failTheTestUnlessDeclaredAndADeclaredOneMustCome)
{
    // The macro catches the failure that checkMessage adds and passes if there is exactly one with
    // this text. It relies on the handler that main() installed.
    EXPECT_NONFATAL_FAILURE(qWarning("QWidget::repaint: Recursive repaint detected"),
                            "unexpected Qt warning: QWidget::repaint: Recursive repaint");
    EXPECT_NONFATAL_FAILURE(qCritical("the printer is gone"),
                            "unexpected Qt critical message: the printer is gone");
    {
        // The fragment may stand anywhere in the text, so both warnings below match and the count
        // is 2.
        ExpectedQtWarning expected(QStringLiteral("Recursive repaint"));
        qWarning("QWidget::repaint: Recursive repaint detected");
        qWarning("Recursive repaint again");
        EXPECT_EQ(expected.seen(), 2);
        // Debug and info messages are no warnings.
        qDebug("a note");
        qInfo("a message");
    }
    // The temporary dies at the end of the statement, still inside the macro, so the failure from
    // its destructor is the one caught.
    EXPECT_NONFATAL_FAILURE(ExpectedQtWarning(QStringLiteral("never issued")),
                            "\"never issued\" never came");
}

TEST(ModalWatchdog, endsAModalWindowThatNobodyClosesAndFailsTheTest)
{
    const ScopedModalLimit limit(300ms);
    QElapsedTimer waited;
    waited.start();
    // No button has this value. The non-fatal form of the macro lets its statement use local
    // variables, so the answer can be carried out of it.
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Orvane"),
                            QStringLiteral("Delete?"), QMessageBox::Ok | QMessageBox::Cancel);
            box.setObjectName(QStringLiteral("messageBox"));
            answer = box.exec();
        },
        "QMessageBox \"Orvane\" (messageBox) still waited after 300 ms");
    // A box ended from outside must not look like consent, or the code under test would go on to
    // delete.
    EXPECT_NE(answer, int(QMessageBox::Ok));
    EXPECT_LT(waited.elapsed(), 5000);
}

TEST(ModalWatchdog, letsAModalWindowThatGetsInputOrIsClosedInTimeBe)
{
    const ScopedModalLimit limit(300ms);
    QDialog dialog;
    // The dialog stays open for over three times the limit, while a key arrives about every 100
    // ms, well inside it. Without the keys the 300 ms would run out long before the dialog accepts
    // itself.
    QTimer::singleShot(1000, &dialog, &QDialog::accept);
    // Keys keep the window from counting as forgotten.
    QTimer typing;
    QObject::connect(&typing, &QTimer::timeout, &dialog,
                     [&dialog] { QTest::keyClick(&dialog, Qt::Key_Shift); });
    typing.start(100);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

}  // namespace
