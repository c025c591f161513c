// SPDX-License-Identifier: Apache-2.0
// Reading a large explanation library: 100,000 explanations through the data
// service's GetList into a recordset and walked row by row, next to a bare
// prepared-statement scan of the same rows and order, and their ratio.
#include "bench/ledger/LibraryFill.h"
#include "bench/ledger/LibraryReading.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/service/DataService.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/Recordset.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace nivlo;
using namespace nivlo::automation;
using nivlo::bench::createFilledLibrary;
using nivlo::bench::FilledExplanation;
using nivlo::bench::listAndWalk;
using nivlo::bench::medianMs;

namespace {

constexpr int kExplanations = 100000;
constexpr int kGroups = 20;
constexpr int kRuns = 7;
// Sorts by the same two keys that GetList is asked for; id would only break ties, and codes made
// from the row number have none.
const char *const kListSql =
    "SELECT id, code, text, group_id, is_collect FROM explanations "
    "ORDER BY group_id, code, id";

// Codes are padded to seven digits so that they sort as text in the order of i. 7919 leaves 19
// when divided by 20, so neighbouring rows step through the groups as 0, 19, 18 and so on, and
// each group gets 5,000 rows that do not lie side by side: row 3 becomes X0000003 in group 17. The
// product still fits an int at the last row, 99,999.
FilledExplanation madeExplanation(int i)
{
    return {QStringLiteral("X%1").arg(i, 7, 10, QLatin1Char('0')),
            QStringLiteral("支付第%1号合同的货款及相关运杂费").arg(i), i * 7919 % kGroups, i % 2 != 0};
}

qint64 bareScan(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, kListSql, -1, &statement, nullptr);
    qint64 checksum = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        checksum += sqlite3_column_int(statement, 0) + sqlite3_column_int(statement, 3) +
                    sqlite3_column_int(statement, 4);
        benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
        benchmark::DoNotOptimize(sqlite3_column_text(statement, 2));
        // Asked for after the text, so the lengths are those of the UTF-8 just fetched and nothing
        // is converted again.
        checksum += sqlite3_column_bytes(statement, 1) + sqlite3_column_bytes(statement, 2);
    }
    // With a statement left unfinalized, the sqlite3_close in main would fail with SQLITE_BUSY.
    sqlite3_finalize(statement);
    return checksum;
}

// The walk as a late-bound reader makes it: EOF, Fields, Item, Name, Value, MoveNext.
qint64 listAndWalkLateBound(const QString &props)
{
    const ObjectPtr recordset =
        createObject(framework::HostNames::kExpInfo)
            ->call(QStringLiteral("GetList"),
                   {props, Variant::missing(), QStringLiteral("FGroupID,FNumber")})
            .toObject();
    qint64 checksum = 0;
    while (!recordset->get(QStringLiteral("EOF")).toBool()) {
        // Fields and Count are looked up anew on every row, so their cost is part of the walk and
        // not a one-time setup.
        const ObjectPtr fields = recordset->get(QStringLiteral("Fields")).toObject();
        const qint32 count = fields->get(QStringLiteral("Count")).toInt32();
        for (qint32 i = 0; i < count; ++i) {
            const ObjectPtr field = fields->call(QStringLiteral("Item"), {i}).toObject();
            // Names are counted along with values, so this sum cannot be compared with that of
            // bareScan; it only gives the reads a use.
            checksum += field->get(QStringLiteral("Name")).toString().size();
            checksum += field->get(QStringLiteral("Value")).toString().size();
        }
        recordset->call(QStringLiteral("MoveNext"));
    }
    return checksum;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("ledger.sqlite"));
    const QString props = ledger::props::PropertyString::build(
        {{ledger::props::PropertyString::kUser, QStringLiteral("bench")},
         {ledger::props::PropertyString::kLibrary, library}});
    // Must come before the runs: the late-bound walk creates its object by name.
    ledger::service::registerDataService(Registry::global());
    const auto storage = createFilledLibrary(library, kGroups, kExplanations, madeExplanation);

    sqlite3 *db = nullptr;
    sqlite3_open(library.toUtf8().constData(), &db);
    bareScan(db);  // warms the page cache for both readers
    qint64 bareSum = 0;
    qint64 serviceSum = 0;
    const double bare = medianMs(kRuns, [&] { bareSum = bareScan(db); });
    // Each run asks for the list afresh, so the time covers filling the recordset as well as
    // walking it.
    const double service = medianMs(kRuns, [&] { serviceSum = listAndWalk(props); });
    const double lateBound =
        medianMs(kRuns, [&] { benchmark::DoNotOptimize(listAndWalkLateBound(props)); });
    sqlite3_close(db);

    std::printf("%d explanations, median of %d runs\n", kExplanations, kRuns);
    std::printf("  bare prepared-statement scan          %8.1f ms\n", bare);
    std::printf("  GetList into a recordset and walk     %8.1f ms   ratio %.2fx\n", service,
                service / bare);
    std::printf("  the same, walked late-bound by name   %8.1f ms   ratio %.2fx\n", lateBound,
                lateBound / bare);
    benchmark::DoNotOptimize(bareSum + serviceSum);
    // The temporary folder is removed when main returns, so the library in it is closed first.
    ledger::storage::closeLibraries();
    return 0;
}
