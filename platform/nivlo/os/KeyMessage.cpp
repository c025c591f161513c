// SPDX-License-Identifier: Apache-2.0
#include "nivlo/os/KeyMessage.h"

#include "nivlo/os/VirtualKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace nivlo::os {

// Translates the virtual key and shift bits to Qt's and delivers the press synchronously, with no
// release after it.
bool sendKeyDown(QWidget *window, qint16 virtualKey, qint16 shift)
{
    const int qtKey = qtKeyFromVirtualKey(virtualKey);
    // A code without a Qt key sends nothing.
    if (!window || qtKey == 0)
        return false;
    QKeyEvent press(QEvent::KeyPress, qtKey, qtModifiersFromShiftState(shift));
    QCoreApplication::sendEvent(window, &press);
    return press.isAccepted();
}

}  // namespace nivlo::os
