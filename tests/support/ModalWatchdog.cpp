// SPDX-License-Identifier: Apache-2.0
#include "tests/support/ModalWatchdog.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace nivlo::testing {

namespace {

// Polls the active modal window on a timer and hides it once it has stayed the same, without
// input, for the limit. An event filter on the application restarts the idle clock on input, and
// check() restarts it when the window changes or a tick comes late. A single instance holds this
// state for all tests, so a changed limit stays in force until it is set back.
constexpr std::chrono::milliseconds kTickInterval{100};
// A tick this late means the event loop was busy, not waiting.
constexpr std::chrono::milliseconds kBusyGap{1000};

bool isInput(QEvent::Type type)
{
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

std::string describe(const QWidget &window)
{
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(window.metaObject()->className()), window.windowTitle(),
             window.objectName())
        .toStdString();
}

}  // namespace

// The application becomes the parent, so it must exist before the first install().
ModalWatchdog::ModalWatchdog() : QObject(qApp)
{
    qApp->installEventFilter(this);
    m_timer.setInterval(kTickInterval);
    connect(&m_timer, &QTimer::timeout, this, &ModalWatchdog::check);
    m_timer.start();
    m_sinceTick.start();
    m_idle.start();
}

ModalWatchdog *&ModalWatchdog::current()
{
    static ModalWatchdog *watchdog = nullptr;
    return watchdog;
}

void ModalWatchdog::install()
{
    if (!current())
        current() = new ModalWatchdog;
}

std::chrono::milliseconds ModalWatchdog::setLimit(std::chrono::milliseconds limit)
{
    install();
    return std::exchange(current()->m_limit, limit);
}

bool ModalWatchdog::eventFilter(QObject *watched, QEvent *event)
{
    if (isInput(event->type()))
        m_idle.restart();
    // The base class returns false, so input is observed but still delivered.
    return QObject::eventFilter(watched, event);
}

void ModalWatchdog::check()
{
    // A tick 1500 ms after the last one restarts the idle time, so a long computation is not
    // counted as waiting.
    if (m_sinceTick.restart() > kBusyGap.count())
        m_idle.restart();
    QWidget *modal = QApplication::activeModalWidget();
    if (modal != m_watched) {
        m_watched = modal;
        m_idle.restart();
        return;
    }
    if (!modal || m_idle.elapsed() < m_limit.count())
        return;
    ADD_FAILURE() << "the modal window " << describe(*modal) << " still waited after "
                  << m_limit.count() << " ms without input; it is closed now";
    modal->hide();
    // If the window is still modal at the next tick, it counts as new and gets the full limit
    // again.
    m_watched = nullptr;
    m_idle.restart();
}

}  // namespace nivlo::testing
