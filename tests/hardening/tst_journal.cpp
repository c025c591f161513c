// SPDX-License-Identifier: Apache-2.0
// How the library file is journaled and synced: every write of the library's
// data reaches the disk before it is reported done, while claims, renewals
// and picks, which a power cut ends anyway, are not synced one by one; on a
// network file system the library leaves WAL for a rollback journal, syncs
// everything, and says so once.
#include "nivlo/ledger/storage/ProcessIdentity.h"
#include "nivlo/ledger/storage/sqlite/FileSystems.h"
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"
#include "tests/hardening/FaultyVfs.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedEnvironment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace nivlo::testing {
namespace {

using ledger::storage::ClaimFence;
using ledger::storage::Explanation;
using ledger::storage::Opening;
using ledger::storage::sqlite::SqliteStorage;

ledger::storage::TaskClaimRequest claimOf(const QString &loginId)
{
    return {QStringLiteral("Gl0704"), QStringLiteral("wang"), QStringLiteral("PC-1"), loginId,
            ledger::storage::currentProcess(), 2026, 12, 90};
}

QString pragmaOf(SqliteStorage &library, const QByteArray &name)
{
    ledger::storage::sqlite::Statement &pragma = library.connection().prepare("PRAGMA " + name);
    const QString found = pragma.next() ? pragma.text(0) : QString();
    pragma.reset();
    return found;
}

QString journalModeOf(SqliteStorage &library)
{
    return pragmaOf(library, "journal_mode");
}

class Journal : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_network.emplace("NIVLO_NETWORK_FS",
                          onNetwork() ? std::optional(QByteArray("1")) : std::nullopt);
        if (!onNetwork() && ledger::storage::sqlite::networkFileSystemOf(m_folder.path()))
            GTEST_SKIP() << "the temporary folder is on a network file system itself";
    }

    bool onNetwork() const { return GetParam(); }
    QString path() const { return m_folder.filePath(QStringLiteral("ledger.sqlite")); }

    QTemporaryDir m_folder;
    std::optional<ScopedEnvironment> m_network;
};

TEST_P(Journal, theLibrarysDataIsSyncedAtEachCommitAndClaimsOnlyWhereTheJournalNeedsIt)
{
    FaultyVfs vfs;
    SqliteStorage library(path(), Opening::NewStandard);
    const Explanation first = library.explanations({}).front();
    const ClaimFence held = library.claimTask(claimOf(QStringLiteral("held")));
    ASSERT_TRUE(held.granted());
    const struct
    {
        const char *name;
        bool isData;  // the library's data, which is always synced
        std::function<void()> write;
    } writes[] = {
        {"createExplanation", true,
         [&] { library.createExplanation({0, QStringLiteral("9001"), QStringLiteral("支付运费"), first.groupId, 0}); }},
        {"updateExplanation", true,
         [&] {
             Explanation changed = first;
             changed.text = QStringLiteral("改过的摘要");
             library.updateExplanation(changed, held);
         }},
        {"createGroup", true, [&] { library.createGroup(QStringLiteral("新类别")); }},
        {"rewrite (an import)", true,
         [&] {
             library.rewrite(held, [&](const ledger::storage::LibraryContent &) {
                 ledger::storage::LibraryChanges changes;
                 changes.explanationsToAdd.push_back(
                     {{0, QStringLiteral("9002"), QStringLiteral("收到货款"), first.groupId, 0}, {}});
                 return changes;
             });
         }},
        {"deleteExplanation", true, [&] { library.deleteExplanation(first.id, held); }},
        {"setSystemProfile", true, [&] { library.setSystemProfile({2027, 1}); }},
        {"claimTask", false,
         [&] {
             // Granted, so that it writes: a refused claim writes nothing.
             ledger::storage::TaskClaimRequest other = claimOf(QStringLiteral("other"));
             other.functionCode = QStringLiteral("Gl0100");
             library.claimTask(other);
         }},
        {"renewClaims", false, [&] { library.renewClaims(QStringLiteral("held"), 90); }},
        {"recordPick", false, [&] { library.recordPick(QStringLiteral("wang"), first.id + 1, 1); }},
        {"commitTask", false, [&] { library.commitTask(held.claimId, QStringLiteral("held")); }},
    };
    for (const auto &w : writes) {
        SCOPED_TRACE(w.name);
        vfs.resetCount();
        w.write();
        EXPECT_GT(vfs.changes(), 0) << "it wrote";
        if (w.isData || onNetwork())
            EXPECT_GT(vfs.syncs(), 0) << "synced before it returned";
        else
            EXPECT_EQ(vfs.syncs(), 0) << "claims are not synced one by one";
    }
    EXPECT_EQ(journalModeOf(library), onNetwork() ? u"delete" : u"wal");
    EXPECT_EQ(QFile::exists(path() + QStringLiteral("-wal")), !onNetwork());
    // A rollback journal syncs at its commits even under NORMAL, but could
    // be corrupted by a power cut: there the claims' commits stay FULL (2).
    EXPECT_EQ(pragmaOf(library, "synchronous"), onNetwork() ? u"2" : u"1")
        << "after the commit of a claim";
}

// A library made on a local disk and then put on a share leaves WAL there
// at its first opening, and its opening says why.
TEST_P(Journal, aLibraryOpenedOnANetworkFileSystemSaysSoAndLeavesWal)
{
    {
        const ScopedEnvironment local("NIVLO_NETWORK_FS", std::nullopt);
        SqliteStorage made(path(), Opening::NewStandard);
        EXPECT_EQ(journalModeOf(made), u"wal");
        EXPECT_TRUE(made.openingNotice().isEmpty());
    }
    SqliteStorage library(path());
    EXPECT_EQ(journalModeOf(library), onNetwork() ? u"delete" : u"wal");
    const QString notice = library.openingNotice();
    EXPECT_EQ(notice.contains(path()), onNetwork()) << notice.toStdString();
    EXPECT_EQ(notice.contains(QLatin1String("PostgreSQL")), onNetwork()) << notice.toStdString();
    EXPECT_FALSE(library.explanations({}).empty());
}

INSTANTIATE_TEST_SUITE_P(FileSystems, Journal, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "network" : "local"; });

TEST(FileSystems, networkFileSystemsAreToldFromLocalOnesByTheirStatfsType)
{
    const struct
    {
        qint64 type;
        const char *name;  // nullptr: local
    } cases[] = {
        {0x6969, "NFS"},
        {qint64(qint32(0xFF534D42)), "CIFS"},  // as a signed f_type gives it
        {0xFE534D42, "SMB2"},
        {0x01021997, "9p"},
        {0x65735546, "FUSE"},
        {0x00C36400, "Ceph"},
        {0xEF53, nullptr},      // ext4
        {0x58465342, nullptr},  // XFS
        {0x01021994, nullptr},  // tmpfs
        {0x9123683E, nullptr},  // Btrfs
        {0x794C7630, nullptr},  // overlayfs
    };
    for (const auto &c : cases) {
        const std::optional<QString> name = ledger::storage::sqlite::networkFileSystemName(c.type);
        EXPECT_EQ(name, c.name ? std::optional(QString::fromLatin1(c.name)) : std::nullopt)
            << std::hex << c.type;
    }
}

}  // namespace
}  // namespace nivlo::testing
