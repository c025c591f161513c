// SPDX-License-Identifier: Apache-2.0
// What durability costs on the SQLite library: a save of the library's data
// is synced before it returns (synchronous=FULL), a claim and its commit are
// not (NORMAL, which a power cut may roll back but never corrupt). Each is
// shown beside the same write at the other level, so that the price of the
// sync stands out. Run it where libraries live: the folder is the first
// argument (a temporary folder by default), and a folder on tmpfs syncs for
// free.
//
//   build/bench/ledger/bench_durability [FOLDER]
#include "bench/ledger/LibraryReading.h"
#include "nivlo/ledger/storage/ProcessIdentity.h"
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>

using namespace nivlo;
using nivlo::bench::medianMs;
using ledger::storage::sqlite::SqliteStorage;

namespace {

constexpr int kRuns = 50;

// The update of a save, written past the storage at that synchronous level.
double bareUpdateMs(SqliteStorage &library, const char *level, qint32 id)
{
    ledger::storage::sqlite::Connection &connection = library.connection();
    connection.execute(QStringLiteral("PRAGMA synchronous=%1").arg(QLatin1String(level)));
    int round = 0;
    const double ms = medianMs(kRuns, [&] {
        connection.execute(QStringLiteral("BEGIN IMMEDIATE; UPDATE explanations SET text = "
                                          "'bare %1' WHERE id = %2; COMMIT")
                               .arg(++round)
                               .arg(id));
    });
    connection.execute(QStringLiteral("PRAGMA synchronous=FULL"));
    return ms;
}

double claimAndCommitMs(SqliteStorage &library)
{
    const QString login = QUuid::createUuid().toString();
    const ledger::storage::TaskClaimRequest request{
        QStringLiteral("Gl0705"), QStringLiteral("bench"), QStringLiteral("PC"), login,
        ledger::storage::currentProcess(), 2026, 12, 90};
    return medianMs(kRuns, [&] { library.commitTask(library.claimTask(request).claimId, login); });
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTemporaryDir temporary(arguments.size() > 1 ? arguments[1] + QStringLiteral("/bench-XXXXXX")
                                                 : QString());
    if (!temporary.isValid()) {
        std::fprintf(stderr, "cannot make a folder for the library: %s\n",
                     qPrintable(temporary.errorString()));
        return 1;
    }
    SqliteStorage library(temporary.filePath(QStringLiteral("ledger.sqlite")),
                          ledger::storage::Opening::NewStandard);
    ledger::storage::Explanation saved = library.explanations({}).front();

    int round = 0;
    const double save = medianMs(kRuns, [&] {
        saved.text = QStringLiteral("改过%1次").arg(++round);
        library.updateExplanation(saved);
    });
    const double updateFull = bareUpdateMs(library, "FULL", saved.id);
    const double updateNormal = bareUpdateMs(library, "NORMAL", saved.id);
    const double claim = claimAndCommitMs(library);
    // The connection now stands at NORMAL for claims; forced to FULL past the
    // storage, its next claims pay for the sync as data writes do.
    library.connection().execute(QStringLiteral("PRAGMA synchronous=FULL"));
    const double claimFull = claimAndCommitMs(library);

    std::printf("SQLite library in %s (WAL), median of %d runs\n", qPrintable(temporary.path()),
                kRuns);
    std::printf("  one save (Update), synced: FULL          %8.3f ms\n", save);
    std::printf("    its update alone at FULL               %8.3f ms\n", updateFull);
    std::printf("    its update alone at NORMAL (floor)     %8.3f ms  the sync costs %.3f ms\n",
                updateNormal, updateFull - updateNormal);
    std::printf("  claim+commit, not synced: NORMAL         %8.3f ms  (%.0f /s)\n", claim,
                1000.0 / claim);
    std::printf("    the same at FULL                       %8.3f ms  (%.0f /s)\n", claimFull,
                1000.0 / claimFull);
    return 0;
}
