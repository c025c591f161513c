// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace nivlo::testing {

// Makes every Qt warning and critical message fail the running test, unless
// the test declared it with ExpectedQtWarning: a warning says that something
// went wrong that no assertion looked at. Messages still reach the log.
void failOnUnexpectedQtWarnings();
void stopFailingOnQtWarnings();

// Declares, while it lives, the Qt warnings that the code under test is meant
// to issue: those whose text contains the fragment. The test fails at the end
// of the scope unless at least one of them came.
class ExpectedQtWarning
{
public:
    explicit ExpectedQtWarning(QString fragment);
    ~ExpectedQtWarning();
    ExpectedQtWarning(const ExpectedQtWarning &) = delete;
    ExpectedQtWarning &operator=(const ExpectedQtWarning &) = delete;

    // How many matching warnings came so far.
    int seen() const;

private:
    friend struct WarningExpectations;
    QString m_fragment;
    int m_seen = 0;
};

}  // namespace nivlo::testing
