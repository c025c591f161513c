// SPDX-License-Identifier: Apache-2.0
#include "bench/dialogs/WindowBench.h"

#include "bench/ledger/LibraryFill.h"

#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/ledger/HostComponents.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"
#include "nivlo/ledger/shell/ShellServices.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/automation/Error.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nivlo::bench {

// Sets up what the window benchmarks run on and sums up their times. BenchLibrary fills a SQLite
// library and publishes its login and property string in the process-wide PropertyStore, where
// they stay until its destructor withdraws them. WindowBenchApplication has to exist first,
// because it registers the host's components. A benchmark then calls whenActivated before it opens
// the window, and the steps given there run inside the window's modal loop.
BenchLibrary::BenchLibrary(int groups, int explanations, const Made &code, const Made &text)
{
    const QString location = m_folder.filePath(QStringLiteral("ledger.sqlite"));
    m_storage = createFilledLibrary(location, groups, explanations, [&](int i) {
        return FilledExplanation{code(i), text(i), i % groups};
    });
    m_login = std::make_shared<ledger::tasks::LoginObject>(QStringLiteral("bench"), m_storage);
    ledger::props::PropertyStore &store = ledger::props::PropertyStore::instance();
    store.publish(framework::HostNames::kPropsStringProperty,
                  ledger::props::PropertyString::build(
                      {{ledger::props::PropertyString::kUser, QStringLiteral("bench")},
                       {ledger::props::PropertyString::kLanguage, QStringLiteral("CHS")},
                       {ledger::props::PropertyString::kLibrary, location}}));
    store.publish(framework::HostNames::kLoginProperty, automation::Variant(m_login));
}

// Withdraws the published entries first, then drops its own references, and only then closes the
// libraries. The temporary folder is a member, so it is removed after this body, when the database
// file is no longer needed.
BenchLibrary::~BenchLibrary()
{
    ledger::props::PropertyStore &store = ledger::props::PropertyStore::instance();
    store.withdraw(framework::HostNames::kLoginProperty);
    store.withdraw(framework::HostNames::kPropsStringProperty);
    m_login.reset();
    m_storage.reset();
    ledger::storage::closeLibraries();
}

WindowBenchApplication::Environment::Environment()
{
    // A platform chosen by the caller is kept, so the benchmark can also be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
}

WindowBenchApplication::WindowBenchApplication(int &argc, char **argv)
    : m_application(argc, argv)
{
    ledger::registerHostComponents(automation::Registry::global());
    ledger::shell::registerShellServices(automation::Registry::global(), QStringLiteral("CHS"));
}

void CountingPresenter::presentError(const automation::Error &error)
{
    ++count;
    std::fprintf(stderr, "error: %s\n", qPrintable(error.description()));
}

void CountingPresenter::presentMessage(const QString &message)
{
    ++count;
    std::fprintf(stderr, "message: %s\n", qPrintable(message));
}

// Polls from the event loop, because the window is shown by a modal call that blocks the caller.
// The steps are copied into the timer's handler, but whatever they capture by reference must live
// until they have run.
void whenActivated(const std::function<void(dialogs::frmNivlo &)> &steps)
{
    auto *poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, steps] {
        auto *window = qobject_cast<dialogs::frmNivlo *>(QApplication::activeModalWidget());
        if (!window || window->state().FirstActivate)
            return;
        // Stopped before the steps run: they may process events themselves, and the timer would
        // otherwise fire again and start them a second time. deleteLater keeps the timer, and with
        // it this running handler, alive until control is back in the event loop.
        poll->stop();
        poll->deleteLater();
        steps(*window);
        window->hideForm();
    });
    poll->start();
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    // Nearest rank, counted from 1: for 150 values and 0.99, 148.5 is rounded up to rank 149,
    // which is index 148. A fraction of 0 gives the smallest value. The list must not be empty.
    const auto rank = std::size_t(std::ceil(fraction * double(values.size())));
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

}  // namespace nivlo::bench
