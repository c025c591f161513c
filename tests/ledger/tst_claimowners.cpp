// SPDX-License-Identifier: Apache-2.0
// Whose a claim on a library file is, with real processes: the file's,
// whatever path reached it; shared by the accounts that may write the
// library; and judged by no clock of another process.
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/ProcessIdentity.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "tests/ledger/OtherAccount.h"
#include "tests/ledger/SecondClientProcess.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace nivlo;
using namespace nivlo::ledger::storage;
using namespace nivlo::ledger::tasks;
using nivlo::testing::OtherAccount;
using nivlo::testing::SecondClientProcess;

namespace {

// A client in a process of its own, through that path, started by the launcher.
std::unique_ptr<SecondClientProcess> clientOf(const QString &library,
                                              const QStringList &launcher = {},
                                              const QString &program = QStringLiteral(
                                                  NIVLO_SECOND_CLIENT))
{
    auto client = std::make_unique<SecondClientProcess>(program, library, QStringLiteral("li"),
                                                        launcher);
    EXPECT_EQ(client->greeting(), "ready") << library.toStdString();
    return client;
}

qint32 claimed(SecondClientProcess &client, const QString &function)
{
    return QString::fromStdString(client.send(QStringLiteral("claim ") + function)).toInt();
}

// Whether a command runs here (a namespace or a tool may be refused).
bool runs(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.closeWriteChannel();
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

class ClaimOwners : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_library = m_folder.filePath(QStringLiteral("ledger.sqlite"));
        createLibrary(m_library, Opening::NewStandard);
        m_wang = std::make_shared<LoginObject>(QStringLiteral("wang"), openLibrary(m_library));
    }

    void TearDown() override
    {
        m_wang.reset();
        closeLibraries();
    }

    qint32 claim(const QString &function)
    {
        return m_wang->claim(function, QStringLiteral("PC-01"), 2026, 12);
    }

    // Claims until granted, or refused for that long; the handle, and when it was granted.
    qint32 claimWithin(const QString &function, int ms, qint64 *grantedAfterMs = nullptr)
    {
        QElapsedTimer waited;
        waited.start();
        qint32 handle = claim(function);
        while (handle == 0 && waited.elapsed() < ms) {
            QThread::msleep(50);
            handle = claim(function);
        }
        if (grantedAfterMs)
            *grantedAfterMs = waited.elapsed();
        return handle;
    }

    QTemporaryDir m_folder;
    QString m_library;
    std::shared_ptr<LoginObject> m_wang;
};

// Every path that reaches the library file reaches its claims: a client
// through any of them is refused while this process holds a conflicting
// function through the real path and the other way round, and its claim is
// free at once when it is killed.
TEST_F(ClaimOwners, aClaimBelongsToTheLibraryFileWhateverPathReachesIt)
{
    const QString folder = m_folder.path();
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(m_library, folder + QStringLiteral("/link.sqlite")));
    ASSERT_TRUE(QFile::link(folder, folder + QStringLiteral("/linked-folder")));
    ASSERT_EQ(::link(QFile::encodeName(m_library).constData(),
                     QFile::encodeName(folder + QStringLiteral("/hard.sqlite")).constData()),
              0);
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("mounted")));
    const QString mounted = folder + QStringLiteral("/mounted");
    // The bind mount lives in the client's own mount namespace.
    const QStringList bindMount = {QStringLiteral("unshare"), QStringLiteral("--mount"),
                                   QStringLiteral("sh"), QStringLiteral("-c"),
                                   QStringLiteral("mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\""),
                                   QStringLiteral("sh"), folder, mounted};
    const struct
    {
        const char *name;
        QString path;
        QStringList launcher;
    } spellings[] = {
        {"symlink", folder + QStringLiteral("/link.sqlite"), {}},
        {"symlinked folder", folder + QStringLiteral("/linked-folder/ledger.sqlite"), {}},
        {"hard link", folder + QStringLiteral("/hard.sqlite"), {}},
        {"./", folder + QStringLiteral("/./ledger.sqlite"), {}},
        {"//", folder + QStringLiteral("//ledger.sqlite"), {}},
        {"..", folder + QStringLiteral("/sub/../ledger.sqlite"), {}},
        {"bind mount", mounted + QStringLiteral("/ledger.sqlite"), bindMount},
    };
    for (const auto &spelling : spellings) {
        SCOPED_TRACE(spelling.name);
        if (!spelling.launcher.isEmpty() &&
            !runs(spelling.launcher.front(), spelling.launcher.mid(1) << QStringLiteral("true"))) {
            std::cout << "[ SKIPPED  ] " << spelling.name
                      << ": this machine refuses a mount namespace with a bind mount\n";
            continue;
        }
        auto li = clientOf(spelling.path, spelling.launcher);
        ASSERT_GT(claimed(*li, QStringLiteral("Gl0705")), 0);
        EXPECT_EQ(claim(QStringLiteral("Gl0704")), 0) << "granted beside another path's claim";
        li->kill();
        const qint32 mine = claim(QStringLiteral("Gl0704"));
        EXPECT_GT(mine, 0) << "the killed client's claim still blocks";

        auto again = clientOf(spelling.path, spelling.launcher);
        EXPECT_EQ(claimed(*again, QStringLiteral("Gl0705")), 0)
            << "granted beside this process's claim";
        EXPECT_TRUE(m_wang->commit(mine));
    }
}

// No file of claims is made beside the library: one planted there, a link to
// a place that only root may write, is neither followed nor created.
TEST_F(ClaimOwners, noFileBesideTheLibraryIsMadeOrFollowed)
{
    QTemporaryDir rootsOnly;
    const QString target = rootsOnly.filePath(QStringLiteral("planted"));
    ASSERT_TRUE(QFile::link(target, m_library + QStringLiteral("-claims")));
    const QStringList before = QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::System);

    const qint32 handle = claim(QStringLiteral("Gl0705"));
    ASSERT_GT(handle, 0);
    auto li = clientOf(m_library);
    EXPECT_EQ(claimed(*li, QStringLiteral("Gl0704")), 0);
    EXPECT_TRUE(m_wang->commit(handle));
    li.reset();

    EXPECT_FALSE(QFileInfo::exists(target)) << "the planted link was followed";
    QStringList made = QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::System);
    for (const QString &name : before)
        made.removeOne(name);
    made.removeOne(QStringLiteral("ledger.sqlite-wal"));
    made.removeOne(QStringLiteral("ledger.sqlite-shm"));
    EXPECT_TRUE(made.isEmpty()) << made.join(u' ').toStdString();
}

// Two accounts that may both write a library in a shared folder exclude each
// other, and a killed holder of either frees its claim for the other at once.
TEST_F(ClaimOwners, twoAccountsShareTheClaimsOfALibraryInASharedFolder)
{
    QString whyNot;
    const std::optional<OtherAccount> nobody = OtherAccount::nobody(&whyNot);
    if (!nobody)
        GTEST_SKIP() << whyNot.toStdString();
    QTemporaryDir office;
    OtherAccount::shareFolder(office.path());
    const QString library = office.filePath(QStringLiteral("office.sqlite"));
    createLibrary(library, Opening::NewStandard);
    OtherAccount::shareFile(library);
    m_wang = std::make_shared<LoginObject>(QStringLiteral("wang"), openLibrary(library));

    for (const bool nobodyHolds : {false, true}) {
        SCOPED_TRACE(nobodyHolds ? "nobody holds, root claims" : "root holds, nobody claims");
        auto holder = nobodyHolds ? clientOf(library, nobody->launcher(), nobody->client())
                                  : clientOf(library);
        ASSERT_GT(claimed(*holder, QStringLiteral("Gl0705")), 0);
        auto claimant = nobodyHolds ? clientOf(library) : clientOf(library, nobody->launcher(),
                                                                    nobody->client());
        EXPECT_EQ(claimed(*claimant, QStringLiteral("Gl0705")), 0);
        EXPECT_EQ(claim(QStringLiteral("Gl0704")), 0);
        QElapsedTimer sinceKilled;
        holder->kill();
        sinceKilled.start();
        EXPECT_GT(claimed(*claimant, QStringLiteral("Gl0705")), 0)
            << "the other account's killed holder still blocks";
        std::cout << "[ FIGURES  ] sqlite, " << (nobodyHolds ? "nobody" : "root")
                  << "'s client killed with kill -9: its claim granted to "
                  << (nobodyHolds ? "root" : "nobody") << " " << sinceKilled.elapsed()
                  << " ms after the kill (bound 1000 ms)" << std::endl;
    }
}

// A process whose clocks run elsewhere (a time namespace, a faked clock)
// decides nothing for the others: it is refused a claim that another machine
// holds, however far its clock is off, and once it has looked the others
// still take that claim over one lease after they first looked, by their own
// clocks. A live holder on this machine keeps its claim against it.
TEST_F(ClaimOwners, aProcessWithAnotherClockNeitherTakesNorHoldsUpAClaim)
{
    const QStringList timeNamespace = {QStringLiteral("unshare"), QStringLiteral("--time"),
                                       QStringLiteral("--monotonic"), QStringLiteral("1000000"),
                                       QStringLiteral("--boottime"), QStringLiteral("1000000")};
    struct Launcher
    {
        const char *name;
        QStringList launcher;
    };
    std::vector<Launcher> launchers;
    if (runs(timeNamespace.front(), timeNamespace.mid(1) << QStringLiteral("true")))
        launchers.push_back({"time namespace", timeNamespace});
    else
        std::cout << "[ SKIPPED  ] time namespace: this machine refuses unshare --time\n";
    for (const char *offset : {"+10d", "-10d"}) {
        const QStringList faked = {QStringLiteral("faketime"), QStringLiteral("-f"),
                                   QString::fromLatin1(offset)};
        // The client itself, since a sanitized build cannot run under the faked clock.
        if (runs(faked.front(), faked.mid(1) << QStringLiteral(NIVLO_SECOND_CLIENT) << m_library
                                              << QStringLiteral("probe")))
            launchers.push_back({offset, faked});
        else
            std::cout << "[ SKIPPED  ] faketime " << offset
                      << ": not installed, or this build's client cannot run under it\n";
    }
    constexpr qint32 kLeaseSeconds = 2;
    const ProcessIdentity elsewhere{QStringLiteral("another-machine"), QStringLiteral("other boot"),
                                    4242};
    for (const Launcher &other : launchers) {
        SCOPED_TRACE(other.name);
        // A claim of another machine whose owner has stopped renewing.
        const qint32 stale = openLibrary(m_library)
                                 ->claimTask({QStringLiteral("Gl0705"), QStringLiteral("zhao"),
                                              QStringLiteral("PC-09"), QStringLiteral("zhao-login"),
                                              elsewhere, 2026, 12, kLeaseSeconds})
                                 .claimId;
        ASSERT_GT(stale, 0);
        auto odd = clientOf(m_library, other.launcher);
        EXPECT_EQ(claimed(*odd, QStringLiteral("Gl0705")), 0) << "granted by its own clock";
        QThread::msleep(200);
        EXPECT_EQ(claimed(*odd, QStringLiteral("Gl0705")), 0) << "granted by its own clock";
        qint64 grantedAfterMs = 0;
        const qint32 mine =
            claimWithin(QStringLiteral("Gl0704"), 3 * kLeaseSeconds * 1000, &grantedAfterMs);
        EXPECT_GT(mine, 0) << "the others are held up past the lease";
        EXPECT_GE(grantedAfterMs, kLeaseSeconds * 1000 - 100) << "granted before the lease ran out";

        EXPECT_TRUE(m_wang->commit(mine));

        // A live holder of this machine, renewing its claim, holds against it
        // once the others have looked, however far its clock is from theirs.
        auto login = std::make_shared<LoginObject>(QStringLiteral("wang"), openLibrary(m_library),
                                                   kLeaseSeconds);
        const qint32 held = login->claim(QStringLiteral("Gl0704"), QStringLiteral("PC-01"), 2026, 12);
        ASSERT_GT(held, 0);
        auto normal = clientOf(m_library);
        for (int look = 0; look < 2; ++look) {
            EXPECT_EQ(claimed(*normal, QStringLiteral("Gl0705")), 0) << "look " << look;
            EXPECT_EQ(claimed(*odd, QStringLiteral("Gl0705")), 0) << "look " << look;
            nivlo::testing::runEventLoopFor(kLeaseSeconds * 1000 + 500);  // the holder renews meanwhile
        }
        EXPECT_TRUE(login->commit(held));
    }
}

}  // namespace
