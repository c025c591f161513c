// SPDX-License-Identifier: Apache-2.0
// The library on each back end in one run, SQLite next to PostgreSQL: the
// explanation list of 100,000 rows through the data service, opening the
// library (its schema check alone as well), one save with its reload, and
// claim plus commit per second from 8 clients at once, each
// a thread with a connection of its own, on functions of their own and on
// one shared function, with the ratio of PostgreSQL to SQLite. The PostgreSQL figures need the
// server that NIVLO_TEST_PG names (a libpq URL), in a schema of the run's own:
//
//   tests/ledger/with-postgresql.sh build/bench/ledger/bench_backends
#include "bench/ledger/BenchSchema.h"
#include "bench/ledger/LibraryReading.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/service/DataService.h"
#include "nivlo/ledger/service/ExplanationFields.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/Migrations.h"
#include "nivlo/ledger/storage/ProcessIdentity.h"
#include "nivlo/ledger/storage/postgresql/PgSchema.h"
#include "nivlo/ledger/storage/postgresql/PgStorage.h"
#include "nivlo/ledger/storage/sqlite/SqliteSchema.h"
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"
#include "nivlo/automation/Error.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace nivlo;
using namespace nivlo::automation;
using nivlo::bench::listAndWalk;
using nivlo::bench::medianMs;

namespace {

constexpr int kExplanations = 100000;
constexpr int kRuns = 5;
constexpr int kClients = 8;
constexpr auto kClaimTime = std::chrono::seconds(2);

// 100,000 explanations in 20 groups of their own, in SQL that both dialects run.
const QString kFillSql =
    QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19) "
        "INSERT INTO explanation_groups (name) SELECT '类别' || i FROM n; "
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO explanations (code, text, group_id, is_collect) "
        "SELECT 'X' || (1000000 + i), '支付第' || i || '号合同的货款及相关运杂费', "
        "(SELECT min(id) FROM explanation_groups WHERE name LIKE '类别%') + (i * 7919) % 20, i % 2 "
        "FROM n")
        .arg(kExplanations - 1);

// One back end of the run: where its library is, how to fill it past the
// storage, how a client opens a connection of its own, and the check of the
// library's schema that every opening makes, alone on a connection held open.
struct Backend
{
    const char *name;
    QString location;
    std::function<void(const QString &sql)> execute;
    std::function<ledger::storage::StoragePtr()> openClient;
    std::function<void()> checkSchema;
};

struct ClaimRate
{
    double granted = 0;  // claims granted and committed, per second
    double refused = 0;  // claims refused, per second
};

int latestVersion(const char *dialect)
{
    return ledger::storage::planMigrations(QLatin1String(dialect), 0, QString()).latest;
}

// Every client claims and commits for the same time, on the function that
// functionOf gives it, and counts what it was given.
ClaimRate claimRate(const Backend &backend, const std::function<QString(int)> &functionOf)
{
    std::atomic<qint64> granted = 0;
    std::atomic<qint64> refused = 0;
    std::vector<std::thread> clients;
    for (int client = 0; client < kClients; ++client)
        clients.emplace_back([&, client] {
            const ledger::storage::StoragePtr storage = backend.openClient();
            const QString login = QUuid::createUuid().toString();
            const ledger::storage::TaskClaimRequest request{functionOf(client),
                                                            QStringLiteral("clerk%1").arg(client),
                                                            QStringLiteral("PC"),
                                                            login,
                                                            ledger::storage::currentProcess(),
                                                            2026,
                                                            12,
                                                            90};
            const auto end = std::chrono::steady_clock::now() + kClaimTime;
            while (std::chrono::steady_clock::now() < end) {
                const qint32 handle = storage->claimTask(request).claimId;
                if (handle > 0 && storage->commitTask(handle, login))
                    ++granted;
                else
                    ++refused;
            }
        });
    for (std::thread &client : clients)
        client.join();
    const double seconds = std::chrono::duration<double>(kClaimTime).count();
    return {double(granted) / seconds, double(refused) / seconds};
}

// The explanation saved with a new text through the data service, over
// whatever the round before saved (no version given).
void save(const QString &props, ledger::storage::Explanation explanation, const QString &text)
{
    explanation.text = text;
    explanation.version = 0;
    Variant id(explanation.id), fields(ledger::service::explanationRecord(explanation));
    createObject(framework::HostNames::kExpUpdate)
        ->call(QStringLiteral("Update"), {props, Arg::ref(id), Arg::ref(fields)});
}

// What the claims of 8 clients came to on one back end.
struct ClaimRates
{
    ClaimRate oneFunction;
    ClaimRate ownFunctions;
};

ClaimRates measure(const Backend &backend)
{
    const QString props = ledger::props::PropertyString::build(
        {{ledger::props::PropertyString::kUser, QStringLiteral("bench")},
         {ledger::props::PropertyString::kLibrary, backend.location}});
    const ledger::storage::StoragePtr library =
        ledger::storage::createLibrary(backend.location, ledger::storage::Opening::NewStandard);
    backend.execute(kFillSql);
    const ledger::storage::Explanation saved = library->explanations({}).front();
    qint64 checksum = listAndWalk(props);  // warms the caches

    const double list = medianMs(kRuns, [&] { checksum += listAndWalk(props); });
    int round = 0;
    const double saveAlone =
        medianMs(kRuns, [&] { save(props, saved, QStringLiteral("改过%1次").arg(++round)); });
    const double saveAndReload = medianMs(kRuns, [&] {
        save(props, saved, QStringLiteral("改过%1次").arg(++round));
        checksum += listAndWalk(props);
    });
    const double open = medianMs(kRuns, [&] { backend.openClient(); });
    const double check = medianMs(kRuns, backend.checkSchema);
    const ClaimRate oneFunction = claimRate(backend, [](int) { return QStringLiteral("Gl0705"); });
    const ClaimRate ownFunctions =
        claimRate(backend, [](int client) { return QStringLiteral("Bench%1").arg(client); });

    std::printf("%s (%d explanations, median of %d runs)\n", backend.name, kExplanations, kRuns);
    std::printf("  GetList of every explanation, walked     %8.1f ms\n", list);
    std::printf("  opening, schema check included           %8.2f ms\n", open);
    std::printf("    the schema check alone                 %8.2f ms\n", check);
    std::printf("  one save (Update)                        %8.2f ms\n", saveAlone);
    std::printf("  one save and its reload                  %8.1f ms\n", saveAndReload);
    std::printf("  %d clients on Gl0705: claim+commit %8.0f /s, refused %8.0f /s\n", kClients,
                oneFunction.granted, oneFunction.refused);
    std::printf("  %d clients on functions of their own:    %8.0f claim+commit /s\n", kClients,
                ownFunctions.granted);
    std::printf("  (checksum %lld)\n", static_cast<long long>(checksum));
    ledger::storage::closeLibraries();
    return {oneFunction, ownFunctions};
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ledger::service::registerDataService(Registry::global());

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("ledger.sqlite"));
    const ClaimRates onFile =
        measure({"SQLite", file,
                 [&](const QString &sql) {
                     std::dynamic_pointer_cast<ledger::storage::sqlite::SqliteStorage>(
                         ledger::storage::openLibrary(file))
                         ->connection()
                         .execute(sql);
                 },
                 [&] { return std::make_shared<ledger::storage::sqlite::SqliteStorage>(file); },
                 [&] {
                     static ledger::storage::sqlite::Connection reader(
                         file, ledger::storage::sqlite::Connection::Access::ReadOnly);
                     ledger::storage::sqlite::requireOwnSchema(reader, latestVersion("sqlite"));
                 }});

    const auto schema = bench::BenchSchema::onTestServer();
    if (!schema)
        return 0;
    const QString &url = schema->url();
    ledger::storage::postgresql::Connection filler(url);
    try {
        const ClaimRates onServer = measure(
            {"PostgreSQL", url, [&](const QString &sql) { filler.execute(sql); },
             [&] { return std::make_shared<ledger::storage::postgresql::PgStorage>(url); },
             [&] {
                 ledger::storage::postgresql::requireOwnSchema(filler,
                                                              latestVersion("postgresql"));
             }});
        std::printf("PostgreSQL / SQLite, claim+commit of %d clients: own functions %.2f, "
                    "one function %.2f\n",
                    kClients, onServer.ownFunctions.granted / onFile.ownFunctions.granted,
                    onServer.oneFunction.granted / onFile.oneFunction.granted);
    } catch (const Error &error) {
        std::fprintf(stderr, "PostgreSQL: %s\n", error.what());
    }
    return 0;
}
