// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "bench/Timing.h"
#include "nivlo/framework/ErrorReporter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace nivlo {
namespace dialogs {
class frmNivlo;
}
namespace ledger {
namespace tasks {
class LoginObject;
}  // namespace tasks
namespace storage::sqlite {
class SqliteStorage;
}  // namespace storage::sqlite
}  // namespace ledger
}  // namespace nivlo

// What the library window's benchmarks share: a SQLite library of their
// size logged in on the reference host, the window's first activation, and
// their figures.
namespace nivlo::bench {

// A new SQLite library in a folder of its own with `groups` groups and
// `explanations` explanations, code and text of each made from its number,
// spread over the groups in turn; logged in as user "bench" in simplified
// Chinese while it lives. The host's components must be registered.
class BenchLibrary
{
public:
    using Made = std::function<QString(int)>;

    BenchLibrary(int groups, int explanations, const Made &code, const Made &text);
    ~BenchLibrary();
    BenchLibrary(const BenchLibrary &) = delete;
    BenchLibrary &operator=(const BenchLibrary &) = delete;

private:
    QTemporaryDir m_folder;
    std::shared_ptr<ledger::storage::sqlite::SqliteStorage> m_storage;
    std::shared_ptr<ledger::tasks::LoginObject> m_login;
};

// The application of a window benchmark: on the offscreen platform unless
// another is set, with what the window remembers in the user's settings (its
// size) kept in a folder of the run's own, and the reference host's
// components and shell services (simplified Chinese) registered.
class WindowBenchApplication
{
public:
    WindowBenchApplication(int &argc, char **argv);

private:
    // Set before the application object exists, which reads both.
    struct Environment
    {
        Environment();
        QTemporaryDir settings;
    };

    Environment m_environment;
    QApplication m_application;
};

// Counts what the window reports, which a benchmark that works never sees;
// each report is written to stderr.
class CountingPresenter : public framework::ErrorPresenter
{
public:
    int count = 0;
    void presentError(const automation::Error &error) override;
    void presentMessage(const QString &message) override;
};

// Runs steps once the library window's first activation has loaded its
// lists, then hides the window.
void whenActivated(const std::function<void(dialogs::frmNivlo &)> &steps);

// The value that `fraction` of the values do not exceed (0.99 for the 99th percentile).
double percentile(std::vector<double> values, double fraction);
double msSince(const QElapsedTimer &clock);

}  // namespace nivlo::bench
