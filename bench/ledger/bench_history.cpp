// SPDX-License-Identifier: Apache-2.0
// What the library's history costs the writes that record it, on each back
// end, next to the bare SQL of the same write: one save of an explanation in
// its own transaction; an import of 100,000 new explanations in 1,000 groups
// (Storage::rewrite, as nivlo import writes it); and the write that prunes an
// old batch of 100,000 changes. The PostgreSQL figures need the server that
// NIVLO_TEST_PG names:
//
//   tests/ledger/with-postgresql.sh build/bench/ledger/bench_history
#include "bench/Timing.h"
#include "bench/ledger/BenchSchema.h"
#include "bench/ledger/ImportRows.h"
#include "nivlo/automation/Error.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/postgresql/PgConnection.h"
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

using namespace nivlo;
using namespace nivlo::ledger::storage;

namespace {

using bench::importCode;
using bench::importGroupName;
using bench::importText;
using bench::median;
using bench::timedMs;
constexpr int kGroups = bench::kImportGroups;
constexpr int kExplanations = bench::kImportExplanations;
constexpr int kSaves = 200;
// An odd count, so the median is one of the measured runs: of 900, 700 and 1,200 ms it is 900.
constexpr int kRuns = 3;

// The bare SQL of one back end, past the storage and its history.
struct Bare
{
    const char *name;
    // A file path for SQLite, a URL for PostgreSQL; openLibrary takes either.
    QString location;
    std::function<void()> clear;                           // no explanations, no groups
    std::function<void(qint32 id, const QString &)> save;  // one UPDATE in a transaction
    std::function<void()> insertRows;                      // the import's rows, one INSERT each
    // A batch of 100,000 changes three years old, and the 1,000 newer batches
    // that every pruning keeps.
    std::function<void()> addOldBatch;
    std::function<qint64()> oldChangesLeft;
};

// The order of the parts matters: the saves need an explanation of the new standard library, which
// the first clear deletes, and the pruning comes last because it closes the library and opens it
// again.
void measure(const Bare &bare)
{
    const StoragePtr library = openLibrary(bare.location);
    const ChangeAuthor author{QStringLiteral("bench"), QStringLiteral("PC"),
                              QStringLiteral("bench_history"), QString()};

    // Saved over and over, and between by the bare UPDATE: no version given,
    // so each save changes whatever the one before left.
    Explanation saved = library->explanations({}).front();
    saved.version = 0;
    std::vector<double> saves, bareSaves;
    // The two kinds of save take turns, so a slow spell of the disk or server falls on both
    // medians alike.
    for (int i = 0; i < kSaves; ++i) {
        saved.text = importText(i);
        saves.push_back(timedMs([&] { library->updateExplanation(saved, std::nullopt, author); }));
        bareSaves.push_back(timedMs([&] { bare.save(saved.id, importText(i + 1)); }));
    }

    std::vector<double> imports, bareImports;
    // Called by rewrite with the library's present content, which it ignores because clear has
    // just emptied the library. Building the list happens inside the timed call, so it counts
    // towards the import.
    const auto additions = [](const LibraryContent &) {
        LibraryChanges changes;
        for (int group = 0; group < kGroups; ++group)
            changes.groupsToCreate.push_back(importGroupName(group));
        // The new groups have no ids yet, so each row names its group by position in
        // groupsToCreate: with 1,000 groups, row 2345 goes to the one at index 345.
        for (int row = 0; row < kExplanations; ++row)
            changes.explanationsToAdd.push_back(
                {{0, importCode(row), importText(row), 0, qint16(row % 2)},
                 std::size_t(row % kGroups)});
        return changes;
    };
    for (int run = 0; run < kRuns; ++run) {
        // Both imports start from empty tables, and the deleting stays outside the timed calls.
        // The clearing names only explanations and groups, not the history tables.
        bare.clear();
        bareImports.push_back(timedMs(bare.insertRows));
        bare.clear();
        imports.push_back(timedMs([&] { library->rewrite(std::vector<ClaimFence>{}, additions, {}, author); }));
    }

    // The first write of a process prunes; the next ones do not.
    bare.addOldBatch();
    // Opening the library anew stands in for a new process, so the next createGroup counts as a
    // first write and prunes.
    closeLibraries();
    const StoragePtr reopened = openLibrary(bare.location);
    const double pruning = timedMs([&] { reopened->createGroup(QStringLiteral("甲"), author); });
    // Read between the two writes, so it shows what the first alone left behind: had it removed
    // 20,000 of the old changes, this would be 80000.
    const qint64 left = bare.oldChangesLeft();
    const double plain = timedMs([&] { reopened->createGroup(QStringLiteral("乙"), author); });

    const double save = median(saves);
    const double bareSave = median(bareSaves);
    const double import = median(imports);
    const double bareImport = median(bareImports);
    std::printf("%s\n", bare.name);
    std::printf("  save of one explanation        %8.2f ms   bare UPDATE %8.2f ms   %5.2fx\n", save,
                bareSave, save / bareSave);
    std::printf(
        "  import of %d additions     %8.0f ms   bare INSERTs %7.0f ms   %5.2fx  "
        "(goal: 1.5x)\n",
        kExplanations, import, bareImport, import / bareImport);
    std::printf(
        "  a write that prunes %d changes %6.1f ms   one that does not %6.1f ms  "
        "(%lld of 100000 left for later writes)\n",
        kHistoryChangesPrunedPerWrite, pruning, plain, static_cast<long long>(left));
}

// Creates the library at once, since the functions it returns expect to find the tables there.
Bare sqliteBare(const QString &file)
{
    createLibrary(file, Opening::NewStandard);
    // Looks the storage up at every call instead of keeping its connection, because measure closes
    // the libraries between addOldBatch and oldChangesLeft; the count then runs on the reopened
    // library.
    const auto db = [file]() -> sqlite::Connection & {
        return std::dynamic_pointer_cast<sqlite::SqliteStorage>(openLibrary(file))->connection();
    };
    return {
        "SQLite",
        file,
        [=] {
            // Explanations go first because their group_id refers to the groups.
            db().execute(
                QStringLiteral("DELETE FROM explanations; DELETE FROM explanation_groups"));
        },
        [=](qint32 id, const QString &newText) {
            sqlite::WriteTransaction transaction(db());
            db().prepare("UPDATE explanations SET text = ?1 WHERE id = ?2")
                .bind(1, newText)
                .bind(2, id)
                .run();
            // Committed within the timed call, so the bare save pays for its commit too.
            transaction.commit();
        },
        [=] { bench::insertImportRows(db()); },
        [=] {
            // The old batch gets the fixed id 0, so that its changes, and later the count, can
            // name it. 1100 days is just over three years. Each recursive query counts from 1 and
            // stops at its limit, giving exactly 100,000 changes and 1,000 batches. strftime
            // returns text, hence the cast before the arithmetic.
            db().execute(QStringLiteral(
                "INSERT INTO library_batches (id, written_at, user_name, computer, command, "
                "dialog) "
                "VALUES (0, CAST(strftime('%s', 'now') AS INTEGER) - 1100 * 86400, 'old', 'PC', "
                "'nivlo', ''); "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                "INSERT INTO library_changes (batch_id, record_kind, record_id, after_code, "
                "after_text) "
                "SELECT 0, 'explanation', i, 'X', 'Y' FROM n; "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                "INSERT INTO library_batches (written_at, user_name, computer, command, dialog) "
                "SELECT CAST(strftime('%s', 'now') AS INTEGER), 'new', 'PC', 'nivlo', '' FROM n"));
        },
        [=] {
            sqlite::Statement &count =
                db().prepare("SELECT count(*) FROM library_changes WHERE batch_id = 0");
            const qint64 left = count.next() ? count.integer(0) : -1;
            // The statement is borrowed from the connection; left standing on its row, it would
            // keep a read open during the next write. The count is copied out before the reset.
            count.reset();
            return left;
        },
    };
}

// The functions hold db by reference, so the connection must outlive the Bare. It is separate from
// the storage's own, so closing the libraries in measure leaves it usable and it needs no lookup
// per call.
Bare postgresqlBare(const QString &url, postgresql::Connection &db)
{
    createLibrary(url, Opening::NewStandard);
    return {
        "PostgreSQL",
        url,
        [&db] {
            db.execute(QStringLiteral("DELETE FROM explanations; DELETE FROM explanation_groups"));
        },
        [&db](qint32 id, const QString &newText) {
            // Three separate calls to the server, all of them inside the timed save.
            db.exec("BEGIN");
            db.exec("UPDATE explanations SET text = $1 WHERE id = $2", {newText, id});
            db.exec("COMMIT");
        },
        [&db] { bench::insertImportRows(db); },
        [&db] {
            // A cast to bigint rounds, so floor comes first: 1000.7 seconds gives 1000, not 1001.
            // generate_series includes both of its ends.
            db.execute(QStringLiteral(
                "INSERT INTO library_batches (id, written_at, user_name, computer, command, "
                "dialog) "
                "VALUES (0, floor(extract(epoch FROM now()))::bigint - 1100 * 86400, 'old', 'PC', "
                "'nivlo', ''); "
                "INSERT INTO library_changes (batch_id, record_kind, record_id, after_code, "
                "after_text) "
                "SELECT 0, 'explanation', i, 'X', 'Y' FROM generate_series(1, 100000) i; "
                "INSERT INTO library_batches (written_at, user_name, computer, command, dialog) "
                "SELECT floor(extract(epoch FROM now()))::bigint, 'new', 'PC', 'nivlo', '' "
                "FROM generate_series(1, 1000)"));
        },
        [&db] {
            return db.exec("SELECT count(*) FROM library_changes WHERE batch_id = 0").integer(0, 0);
        },
    };
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    // A failure on SQLite is printed and the PostgreSQL part still runs; the exit code stays 0.
    try {
        measure(sqliteBare(folder.filePath(QStringLiteral("ledger.sqlite"))));
    } catch (const automation::Error &error) {
        std::fprintf(stderr, "SQLite: %s\n", error.what());
    }
    closeLibraries();
    // Empty when there is no test server to use; the program then ends with the SQLite figures
    // alone.
    const auto schema = bench::BenchSchema::onTestServer();
    if (!schema)
        return 0;
    try {
        // Declared before the call to measure and in the same block, so it lives as long as the
        // functions that refer to it.
        postgresql::Connection bare(schema->url());
        measure(postgresqlBare(schema->url(), bare));
    } catch (const automation::Error &error) {
        std::fprintf(stderr, "PostgreSQL: %s\n", error.what());
    }
    // Closes the libraries, also after an error, before schema and folder are destroyed on return.
    closeLibraries();
    return 0;
}
