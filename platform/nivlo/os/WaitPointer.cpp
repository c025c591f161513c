// SPDX-License-Identifier: Apache-2.0
#include "nivlo/os/WaitPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace nivlo::os {

// Drives the wait pointer through Qt's stack of override cursors, so each show needs a restore of
// its own.
void showWaitPointer()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void restorePointer()
{
    QGuiApplication::restoreOverrideCursor();
}

bool isWaitPointerShown()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    // Only the top of the stack counts; null means no override.
    return cursor && cursor->shape() == Qt::WaitCursor;
}

}  // namespace nivlo::os
