// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace nivlo::testing {

// Lets the event loop run (timers such as the renewals of a login's claims)
// for that long, and no longer.
inline void runEventLoopFor(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

}  // namespace nivlo::testing
