#include "bench/dialogs/WindowBench.h"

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

namespace {

void fill(ledger::storage::sqlite::Connection &connection,
          int groups,
          int explanations,
          const BenchLibrary::Made &code,
          const BenchLibrary::Made &text)
{
    ledger::storage::sqlite::WriteTransaction transaction(connection);
    connection.execute(QStringLiteral("DELETE FROM explanations"));
    auto &group = connection.prepare("INSERT INTO explanation_groups (name) VALUES (?1)");
    std::vector<qint64> groupIds;
    for (int g = 0; g < groups; ++g) {
        group.bind(1, QStringLiteral("基准类别%1").arg(g)).run();
        groupIds.push_back(connection.lastInsertId());
    }
    auto &add = connection.prepare(
        "INSERT INTO explanations (code, text, group_id, is_collect) VALUES (?1, ?2, ?3, 0)");
    for (int i = 0; i < explanations; ++i)
        add.bind(1, code(i)).bind(2, text(i)).bind(3, groupIds[std::size_t(i % groups)]).run();
    transaction.commit();
}

}  // namespace

BenchLibrary::BenchLibrary(int groups, int explanations, const Made &code, const Made &text)
{
    const QString location = m_folder.filePath(QStringLiteral("ledger.sqlite"));
    m_storage = std::dynamic_pointer_cast<ledger::storage::sqlite::SqliteStorage>(
        ledger::storage::createLibrary(location, ledger::storage::Opening::NewStandard));
    fill(m_storage->connection(), groups, explanations, code, text);
    m_login = std::make_shared<ledger::tasks::LoginObject>(QStringLiteral("bench"), m_storage);
    ledger::props::PropertyStore &store = ledger::props::PropertyStore::instance();
    store.publish(framework::HostNames::kPropsStringProperty,
                  ledger::props::PropertyString::build(
                      {{ledger::props::PropertyString::kUser, QStringLiteral("bench")},
                       {ledger::props::PropertyString::kLanguage, QStringLiteral("CHS")},
                       {ledger::props::PropertyString::kLibrary, location}}));
    store.publish(framework::HostNames::kLoginProperty, automation::Variant(m_login));
}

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

void whenActivated(const std::function<void(dialogs::frmNivlo &)> &steps)
{
    auto *poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, steps] {
        auto *window = qobject_cast<dialogs::frmNivlo *>(QApplication::activeModalWidget());
        if (!window || window->state().FirstActivate)
            return;
        poll->stop();
        poll->deleteLater();
        steps(*window);
        window->hideForm();
    });
    poll->start();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto rank = std::size_t(std::ceil(fraction * double(values.size())));
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

}  // namespace nivlo::bench
