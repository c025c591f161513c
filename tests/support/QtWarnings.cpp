// SPDX-License-Identifier: Apache-2.0
#include "tests/support/QtWarnings.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace nivlo::testing {

// The declarations in force; Qt may log from any thread.
struct WarningExpectations
{
    // Guards active and the m_seen count of its entries, since claim() changes both sides of that
    // pairing from whichever thread logs.
    std::mutex mutex;
    std::vector<ExpectedQtWarning *> active;
    // The handler that was in place before checkMessage, kept so that messages can be passed on to
    // it and so that it can be put back at the end.
    QtMessageHandler logger = nullptr;

    static WarningExpectations &instance()
    {
        static WarningExpectations expectations;
        return expectations;
    }

    bool claim(const QString &message)
    {
        // A message counts for one declaration at most. With "paint" declared outside and
        // "repaint" inside, "Recursive repaint" raises the inner count alone, and the outer one
        // still needs a message of its own.
        const std::lock_guard lock(mutex);
        // The innermost declaration answers first.
        for (auto it = active.rbegin(); it != active.rend(); ++it) {
            if (message.contains((*it)->m_fragment)) {
                ++(*it)->m_seen;
                return true;
            }
        }
        return false;
    }
};

namespace {

// What the offscreen platform says of the window features it lacks (raising a
// window, grabbing the keyboard, size hints), whatever the code under test does.
bool isPlatformNotice(const QString &message)
{
    return message.startsWith(u"This plugin does not support ");
}

void checkMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    auto &expectations = WarningExpectations::instance();
    if (expectations.logger)
        expectations.logger(type, context, message);
    if (type != QtWarningMsg && type != QtCriticalMsg)
        return;
    if (isPlatformNotice(message) || expectations.claim(message))
        return;
    // A non-fatal failure marks the running test and lets the code that logged carry on, so its
    // later steps are still checked.
    ADD_FAILURE() << "unexpected Qt " << (type == QtWarningMsg ? "warning" : "critical message")
                  << ": " << message.toStdString();
}

}  // namespace

void failOnUnexpectedQtWarnings()
{
    WarningExpectations::instance().logger = qInstallMessageHandler(checkMessage);
}

void stopFailingOnQtWarnings()
{
    qInstallMessageHandler(WarningExpectations::instance().logger);
}

ExpectedQtWarning::ExpectedQtWarning(QString fragment) : m_fragment(std::move(fragment))
{
    auto &expectations = WarningExpectations::instance();
    const std::lock_guard lock(expectations.mutex);
    expectations.active.push_back(this);
}

ExpectedQtWarning::~ExpectedQtWarning()
{
    auto &expectations = WarningExpectations::instance();
    {
        // Once the entry is out of the list no claim() can reach it, so m_seen can be read below
        // without the lock. The block ends first so that the mutex is not held while the failure
        // is reported.
        const std::lock_guard lock(expectations.mutex);
        std::erase(expectations.active, this);
    }
    EXPECT_GT(m_seen, 0) << "the expected Qt warning \"" << m_fragment.toStdString()
                         << "\" never came";
}

int ExpectedQtWarning::seen() const
{
    const std::lock_guard lock(WarningExpectations::instance().mutex);
    return m_seen;
}

}  // namespace nivlo::testing
