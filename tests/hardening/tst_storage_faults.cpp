// SPDX-License-Identifier: Apache-2.0
// The SQLite library under storage faults: a write that meets a full disk or
// a failing device at any of its file operations, and a process killed at
// any point of a save, before, inside or after its transaction.
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/ProcessIdentity.h"
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"
#include "nivlo/automation/Error.h"
#include "tests/hardening/FaultyVfs.h"
#include "tests/support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <functional>

namespace nivlo::testing {
namespace {

using ledger::storage::Explanation;
using ledger::storage::sqlite::SqliteStorage;

// What a library holds, in a form that compares whole.
struct Contents
{
    std::vector<std::tuple<qint32, QString, QString, qint32, qint16>> explanations;
    std::vector<std::pair<qint32, QString>> groups;
    std::vector<qint32> claims;

    bool operator==(const Contents &) const = default;
};

Contents contentsOf(ledger::storage::Storage &library)
{
    Contents contents;
    for (const Explanation &e : library.explanations({}))
        contents.explanations.emplace_back(e.id, e.code, e.text, e.groupId, e.collect);
    for (const ledger::storage::ExplanationGroup &g : library.groups())
        contents.groups.emplace_back(g.id, g.name);
    for (const ledger::storage::TaskClaim &c : library.claims())
        contents.claims.push_back(c.id);
    return contents;
}

QString integrityOf(SqliteStorage &library)
{
    ledger::storage::sqlite::Statement &check =
        library.connection().prepare("PRAGMA integrity_check");
    const QString result = check.next() ? check.text(0) : QStringLiteral("no answer");
    check.reset();
    return result;
}

ledger::storage::TaskClaimRequest claimOf(const QString &loginId)
{
    return {QStringLiteral("Gl0704"),
            QStringLiteral("wang"),
            QStringLiteral("PC-1"),
            loginId,
            ledger::storage::currentProcess(),
            2026,
            12,
            90};
}

const Explanation kNewExplanation{0, QStringLiteral("9001"), QStringLiteral("支付运费"), 1, 0};

struct Write
{
    const char *name;
    std::function<void(ledger::storage::Storage &)> run;
};

// One write of each kind the library makes.
const std::vector<Write> &writes()
{
    static const std::vector<Write> all = {
        {"create explanation",
         [](ledger::storage::Storage &l) { l.createExplanation(kNewExplanation); }},
        {"update explanation",
         [](ledger::storage::Storage &l) {
             Explanation changed = l.explanations({}).front();
             changed.text = QStringLiteral("改过的摘要");
             l.updateExplanation(changed);
         }},
        {"delete explanation",
         [](ledger::storage::Storage &l) { l.deleteExplanation(l.explanations({}).front().id); }},
        {"create group",
         [](ledger::storage::Storage &l) { l.createGroup(QStringLiteral("新类别")); }},
        {"rename group",
         [](ledger::storage::Storage &l) {
             l.renameGroup(l.groups().front().id, QStringLiteral("改名"));
         }},
        {"claim task",
         [](ledger::storage::Storage &l) { l.claimTask(claimOf(QStringLiteral("L1"))); }},
    };
    return all;
}

// What a second connection finds in the file.
Contents reopened(const QString &path)
{
    SqliteStorage library(path);
    return contentsOf(library);
}

class StorageFaults : public ::testing::Test
{
protected:
    // A library file of its own for each attempt, created while nothing fails.
    QString freshLibrary()
    {
        const QString path = m_folder.filePath(QStringLiteral("library-%1.sqlite").arg(++m_files));
        SqliteStorage{path, ledger::storage::Opening::NewStandard};
        return path;
    }

    QTemporaryDir m_folder;
    int m_files = 0;
};

// Every file operation of every write, in turn, meets the fault and all after
// it fail too: the write either happened whole before the fault mattered or
// is refused with the library's own error and leaves the file as it was, and
// the same connection goes on working once the fault is gone.
TEST_F(StorageFaults, aWriteThatMeetsAFullDiskOrAFailingDeviceLeavesTheLibraryAsItWas)
{
    const struct
    {
        int result;
        const char *reason;
        QString message;
    } faults[] = {
        {SQLITE_FULL, "full",
         QStringLiteral("磁盘已满或超出了文件大小的限制，摘要库 %1 没有改动\n"
                        "请腾出磁盘空间后重试\n详细信息：database or disk is full")},
        {SQLITE_IOERR_WRITE, "I/O",
         QStringLiteral("读写摘要库 %1 时出错，摘要库没有改动\n"
                        "请检查磁盘或网络共享后重试\n详细信息：disk I/O error")},
    };

    FaultyVfs vfs;
    for (const auto &fault : faults) {
        for (const Write &write : writes()) {
            SCOPED_TRACE(std::string(write.name) + " / " + fault.reason);
            bool completed = false;
            for (int call = 1; !completed; ++call) {
                SCOPED_TRACE("failing from file operation " + std::to_string(call));
                const QString path = freshLibrary();
                SqliteStorage library(path);
                const Contents before = contentsOf(library);

                vfs.resetCount();
                vfs.failFrom(call, fault.result);
                try {
                    write.run(library);
                    completed = true;
                } catch (const automation::Error &error) {
                    EXPECT_EQ(error.number(), ledger::storage::LedgerError::kDatabaseFailure);
                    EXPECT_EQ(error.description(), fault.message.arg(path))
                        << error.description().toStdString();
                }
                vfs.heal();

                if (completed) {
                    EXPECT_NE(contentsOf(library), before);
                    break;
                }
                EXPECT_EQ(contentsOf(library), before);
                EXPECT_EQ(reopened(path), before);
                write.run(library);
                EXPECT_NE(reopened(path), before);
                ASSERT_LT(call, 200) << "the write never got through";
            }
        }
    }
}

// A save as the library window makes it: claim the task, write the
// explanation, commit the task. A child process makes it and is killed just
// before its file operation number `killAt` (0: before the save begins; past
// the last one: after the save). Returns whether the child got to the end of
// the save without meeting the kill point.
bool saveKilledAt(const QString &path, int killAt)
{
    const pid_t child = fork();
    if (child == 0) {
        FaultyVfs vfs;
        {
            SqliteStorage library(path);
            if (killAt == 0)
                raise(SIGKILL);
            vfs.resetCount();
            vfs.atChange(killAt, [] { raise(SIGKILL); });
            const ledger::storage::ClaimFence fence =
                library.claimTask(claimOf(QStringLiteral("child")));
            library.createExplanation(kNewExplanation, fence);
            library.commitTask(fence.claimId, QStringLiteral("child"));
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed";
    return true;
}

TEST_F(StorageFaults, aSaveKilledAtAnyPointLeavesALibraryThatOpensWithTheSaveWholeOrAbsent)
{
    bool finished = false;
    int saved = 0;
    for (int killAt = 0; !finished; ++killAt) {
        SCOPED_TRACE("killed at file operation " + std::to_string(killAt));
        const QString path = freshLibrary();
        const Contents before = reopened(path);
        finished = saveKilledAt(path, killAt);

        SqliteStorage library(path);
        EXPECT_EQ(integrityOf(library), QStringLiteral("ok"));
        std::vector<Explanation> found;
        for (const Explanation &e : library.explanations({}))
            if (e.code == kNewExplanation.code)
                found.push_back(e);
        ASSERT_LE(found.size(), 1u);
        if (found.empty()) {
            EXPECT_EQ(contentsOf(library), before);
        } else {
            ++saved;
            EXPECT_EQ(found.front().text, kNewExplanation.text);
            EXPECT_EQ(found.front().groupId, kNewExplanation.groupId);
            EXPECT_EQ(contentsOf(library).explanations.size(), before.explanations.size() + 1);
        }
        // The dead process's claim blocks nobody: it is gone from the list and
        // another login gets the same function at once.
        EXPECT_TRUE(library.claims().empty());
        EXPECT_TRUE(library.claimTask(claimOf(QStringLiteral("next"))).granted());
        ASSERT_LT(killAt, 500) << "the save never finished";
    }
    EXPECT_GT(saved, 0);
}

}  // namespace
}  // namespace nivlo::testing
