// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

class QWidget;

namespace nivlo::testing {

// Ends a modal window that nobody will close. A test drives a modal window
// with steps it scheduled before showing it; when a step is lost (the window
// was not yet showing, a message box came that no answer was preset for), the
// showing would wait until the test runner's timeout. When the same window has
// been the active modal window, idle and without key or mouse input, for
// longer than the limit, the running test fails and the window is hidden,
// which ends its modal showing, so the test runs on to its end.
class ModalWatchdog : public QObject
{
public:
    static constexpr std::chrono::milliseconds kDefaultLimit{10000};

    // Watches every modal window of the application until it ends.
    static void install();
    // The limit in force; a test of the watchdog shortens it.
    static std::chrono::milliseconds setLimit(std::chrono::milliseconds limit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ModalWatchdog();
    static ModalWatchdog *&current();
    void check();

    std::chrono::milliseconds m_limit = kDefaultLimit;
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_idle;
    QPointer<QWidget> m_watched;
};

// Shortens the watchdog's limit while it lives.
class ScopedModalLimit
{
public:
    explicit ScopedModalLimit(std::chrono::milliseconds limit)
        : m_previous(ModalWatchdog::setLimit(limit))
    {}
    ~ScopedModalLimit() { ModalWatchdog::setLimit(m_previous); }
    ScopedModalLimit(const ScopedModalLimit &) = delete;
    ScopedModalLimit &operator=(const ScopedModalLimit &) = delete;

private:
    std::chrono::milliseconds m_previous;
};

}  // namespace nivlo::testing
