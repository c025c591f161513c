// SPDX-License-Identifier: Apache-2.0
// Export and import of a library of 100,000 explanations in 1,000 groups, as
// the nivlo program runs them, next to the bare SQL of the same rows: every
// row inserted with one statement each in one transaction, and every row
// read back with its group's name. SQLite and PostgreSQL in one run; the
// PostgreSQL figures need the server that NIVLO_TEST_PG names:
//
//   tests/ledger/with-postgresql.sh build/bench/ledger/bench_interchange
#include "bench/Timing.h"
#include "bench/ledger/BenchSchema.h"
#include "bench/ledger/ImportRows.h"
#include "nivlo/automation/Error.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/interchange/LibraryExport.h"
#include "nivlo/ledger/interchange/LibraryImport.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/postgresql/PgConnection.h"
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

using namespace nivlo;

namespace {

using bench::importCode;
using bench::importGroupName;
using bench::importText;
constexpr int kGroups = bench::kImportGroups;
constexpr int kExplanations = bench::kImportExplanations;
constexpr int kRuns = 3;

// The bare SQL of one back end.
struct Backend
{
    const char *name;
    QString location;
    // DELETE leaves the tables in place, so rows can go in again in the next step.
    std::function<void()> clear;       // empties the library
    std::function<void()> insertRows;  // the rows, one INSERT each, in one transaction
    // Gathers the statistics of the tables, as a server's autovacuum would
    // have done before anyone reads them, so that the scan's join is planned
    // on what the tables hold.
    std::function<void()> analyze;
    std::function<qint64()> scanRows;  // reads every row with its group's name
};

// Milliseconds of one step, one entry per round; the median keeps a single slow round from setting
// the figure.
struct Timings
{
    std::vector<double> runs;
    void add(double ms) { runs.push_back(ms); }
    double median() const { return bench::median(runs); }
};

// Throws when the result says nothing was written, so that an import that did nothing is never
// timed as a fast one. The error ends measure() for this back end and is printed in main.
void import(ledger::HostLogin &login, const QString &file)
{
    ledger::interchange::ImportRequest request;
    request.file = file;
    if (!ledger::interchange::importLibrary(login, request).written)
        throw automation::Error(0, QString(), QStringLiteral("%1 was not imported").arg(file));
}

// Runs kRuns rounds against one library. Each round is a chain: the exports need the rows that
// insertRows put in, and the imports read the files exported in the same round, so the steps can't
// be reordered freely. Clearing and analyzing stay outside the timed calls.
void measure(const Backend &backend, const QString &folder)
{
    ledger::storage::createLibrary(backend.location, ledger::storage::Opening::NewEmpty);
    ledger::HostLogin login(QStringLiteral("bench"), QStringLiteral("CHS"), backend.location);
    Timings insert, importCsv, importXlsx, scan, exportCsv, exportXlsx;
    qint64 checksum = 0;
    const QString csv = folder + QStringLiteral("/library.csv");
    const QString xlsx = folder + QStringLiteral("/library.xlsx");
    for (int round = 0; round < kRuns; ++round) {
        // From the second round on, the library still holds the rows of the previous round's XLSX
        // import.
        backend.clear();
        insert.add(bench::timedMs(backend.insertRows));
        backend.analyze();
        // The sums add up over the rounds and are printed at the end, so the rows read are put to
        // use.
        scan.add(bench::timedMs([&] { checksum += backend.scanRows(); }));
        using ledger::interchange::ExportFormat;
        // Called without its namespace: argument-dependent lookup finds exportLibrary through the
        // ExportFormat argument.
        exportCsv.add(bench::timedMs([&] { exportLibrary(login, ExportFormat::Csv, csv); }));
        exportXlsx.add(bench::timedMs([&] { exportLibrary(login, ExportFormat::Xlsx, xlsx); }));
        // The exported rows must be gone before they are read in again, or the import would meet
        // its own rows; the files in the folder stay.
        backend.clear();
        importCsv.add(bench::timedMs([&] { import(login, csv); }));
        backend.clear();
        importXlsx.add(bench::timedMs([&] { import(login, xlsx); }));
    }
    // The bare medians are the divisors below: imports are set against the inserts, exports
    // against the scan. With 400 ms of bare inserts, an import of 600 ms prints as 1.50x.
    const double bareInsert = insert.median();
    const double bareScan = scan.median();
    std::printf("%s (%d explanations in %d groups, median of %d runs)\n", backend.name,
                kExplanations, kGroups, kRuns);
    std::printf("  bare inserts, one transaction   %9.0f ms\n", bareInsert);
    std::printf("  import CSV                      %9.0f ms  %5.2fx\n", importCsv.median(),
                importCsv.median() / bareInsert);
    std::printf("  import XLSX                     %9.0f ms  %5.2fx\n", importXlsx.median(),
                importXlsx.median() / bareInsert);
    std::printf("  bare scan                       %9.0f ms\n", bareScan);
    std::printf("  export CSV                      %9.0f ms  %5.2fx\n", exportCsv.median(),
                exportCsv.median() / bareScan);
    std::printf("  export XLSX                     %9.0f ms  %5.2fx\n", exportXlsx.median(),
                exportXlsx.median() / bareScan);
    std::printf("  (checksum %lld)\n", static_cast<long long>(checksum));
}

// Fetches the connection through openLibrary at each step instead of keeping one, so building the
// Backend opens nothing, and measure() can create the library first.
Backend sqliteBackend(const QString &file)
{
    // The lambda's own pointer to the storage ends on return, so the reference it gives holds only
    // while the storage is kept open elsewhere. The cast gives null for another kind of storage,
    // so file must name an SQLite library.
    const auto connection = [file]() -> ledger::storage::sqlite::Connection & {
        return std::dynamic_pointer_cast<ledger::storage::sqlite::SqliteStorage>(
                   ledger::storage::openLibrary(file))
            ->connection();
    };
    return {"SQLite",
            file,
            [=] {
                // Explanations go before groups, because their group_id refers to a group.
                connection().execute(
                    QStringLiteral("DELETE FROM explanations; DELETE FROM explanation_groups"));
            },
            [=] { bench::insertImportRows(connection()); },
            [=] { connection().execute(QStringLiteral("ANALYZE")); },
            [=] {
                ledger::storage::sqlite::Statement &select = connection().prepare(
                    "SELECT g.name, e.code, e.text, e.is_collect FROM explanations e "
                    "JOIN explanation_groups g ON g.id = e.group_id ORDER BY e.group_id, e.code");
                // Adding up the columns makes the scan fetch each of the four: sizes of 4, 7 and
                // 12 with is_collect 1 add 24.
                qint64 sum = 0;
                while (select.next())
                    sum += select.text(0).size() + select.text(1).size() + select.text(2).size() +
                           select.integer(3);
                // Rewinds the statement, which is held by reference and outlives this call, so
                // that it isn't left standing at the end of its rows.
                select.reset();
                return sum;
            }};
}

// The steps keep a reference to db, so the connection must outlive the Backend. The url is what
// measure() hands to createLibrary and the login, while the bare SQL runs on db.
Backend postgresqlBackend(const QString &url, ledger::storage::postgresql::Connection &db)
{
    return {
        "PostgreSQL",
        url,
        [&db] {
            db.execute(QStringLiteral("DELETE FROM explanations; DELETE FROM explanation_groups"));
        },
        [&db] { bench::insertImportRows(db); },
        [&db] { db.exec("ANALYZE explanations, explanation_groups"); },
        [&db] {
            // The query's result is held as a whole and then walked, whereas the SQLite scan steps
            // row by row.
            const ledger::storage::postgresql::Result rows = db.exec(
                "SELECT g.name, e.code, e.text, e.is_collect FROM explanations e "
                "JOIN explanation_groups g ON g.id = e.group_id ORDER BY e.group_id, e.code");
            qint64 sum = 0;
            for (int row = 0; row < rows.rows(); ++row)
                sum += rows.text(row, 0).size() + rows.text(row, 1).size() +
                       rows.text(row, 2).size() + rows.integer(row, 3);
            return sum;
        }};
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Comes before measure() creates its HostLogin, which names the same "CHS".
    ledger::registerReferenceHost(QStringLiteral("CHS"));
    QTemporaryDir folder;
    try {
        // Each back end has its own try block, so an automation::Error in the SQLite run is
        // printed and the PostgreSQL run still follows.
        measure(sqliteBackend(folder.filePath(QStringLiteral("ledger.sqlite"))), folder.path());
    } catch (const automation::Error &error) {
        std::fprintf(stderr, "SQLite: %s\n", error.what());
    }

    const auto schema = bench::BenchSchema::onTestServer();
    // Having no test server is no failure: the run ends with the SQLite figures and exit code 0.
    if (!schema)
        return 0;
    try {
        // Declared ahead of the Backend that refers to it, and closed at the end of the try block.
        ledger::storage::postgresql::Connection bare(schema->url());
        measure(postgresqlBackend(schema->url(), bare), folder.path());
    } catch (const automation::Error &error) {
        std::fprintf(stderr, "PostgreSQL: %s\n", error.what());
    }
    // Closes the libraries while the schema and the temporary folder still exist; both go only
    // when main returns.
    ledger::storage::closeLibraries();
    return 0;
}
