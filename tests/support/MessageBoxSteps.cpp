// SPDX-License-Identifier: Apache-2.0
#include "tests/support/MessageBoxSteps.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace nivlo::testing {

// Queues the steps on a zero timer so that they run inside the message box's own modal loop, and
// sends keys to the control in focus.
void whenMessageBoxShown(std::function<void(QMessageBox &box)> steps)
{
    QTimer::singleShot(0, [steps = std::move(steps)] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box is showing";
            return;
        }
        if (!QTest::qWaitForWindowActive(box)) {
            ADD_FAILURE() << "the message box never became active";
            // Ends the modal loop, so that the code under test can go on.
            box->reject();
            return;
        }
        steps(*box);
        // The steps may delete the box; the QPointer is then null.
        if (box && box->isVisible()) {
            ADD_FAILURE() << "the message box is still open after the steps";
            box->reject();
        }
    });
}

void pressOnBox(QMessageBox &box, Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    // Focus may be nowhere or in another window; the box itself then gets the key.
    QTest::keyClick(focus && box.isAncestorOf(focus) ? focus : &box, key);
}

}  // namespace nivlo::testing
