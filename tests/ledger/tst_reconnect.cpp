// SPDX-License-Identifier: Apache-2.0
// A library on a server that restarts under its clients: the call that finds
// the connection lost reports it, the next one works on a new connection.
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "tests/ledger/LibraryFixture.h"

using namespace nivlo;
using namespace nivlo::automation;
using namespace nivlo::ledger::storage;
using namespace nivlo::ledger::tasks;

namespace {

class ServerRestart : public nivlo::testing::LibraryTest
{
protected:
    void SetUp() override
    {
        // Checked before the base SetUp, so that no library is prepared for a test that cannot
        // run. Under CI=true the macro makes the test fail instead of skipping it.
        if (!nivlo::testing::canRestartServer())
            NIVLO_SKIP_WITHOUT_SERVER("no server to restart: run under tests/ledger/with-postgresql.sh");
        LibraryTest::SetUp();
    }

    // Saves the explanation with a new text through the data service.
    void save(Explanation explanation, const QString &text)
    {
        // The explanation is a copy, so the caller's keeps its old text and can be saved again
        // after a refusal.
        explanation.text = text;
        saveThroughService(explanation, m_props);
    }
};

TEST_P(ServerRestart, theSaveAfterARestartReportsItAndTheNextSaveSucceeds)
{
    // Held across the restart: the same object must work again afterwards without being reopened
    // by the test.
    const StoragePtr library = openLibrary(m_location);
    const Explanation first = library->explanations({}).front();
    const auto wang = std::make_shared<LoginObject>(QStringLiteral("wang"), library);
    const qint32 handle = wang->claim(QStringLiteral("Gl0705"), QStringLiteral("PC-01"), 2026, 12);
    ASSERT_GT(handle, 0);

    nivlo::testing::restartServer();
    // The lost connection is reported to the caller, not hidden by a silent retry; the message
    // asks the user to repeat the save.
    nivlo::testing::expectRefused([&] { save(first, QStringLiteral("重启之后")); },
                                  LedgerError::kConnectionLost,
                                  QStringLiteral("VoucherExpUpdate.Update"),
                                  QStringLiteral("与摘要库服务器的连接已中断，操作没有完成，请重试"));
    // The handle was given before the restart, and the session behind it is gone. commit answers
    // false here and does not throw.
    EXPECT_FALSE(wang->commit(handle)) << "the claim ended with its session";

    // Uses the explanation as read before the restart, without reading it again.
    save(first, QStringLiteral("重启之后"));
    EXPECT_EQ(library->explanations({}).front().text, QStringLiteral("重启之后"));
    const auto li = std::make_shared<LoginObject>(QStringLiteral("li"), library);
    // The same task and period as wang's claim, from another machine: a handle above 0 shows that
    // the old claim no longer stands in the way.
    EXPECT_GT(li->claim(QStringLiteral("Gl0705"), QStringLiteral("PC-02"), 2026, 12), 0);
}

// Only a server can restart under its clients, so the suite runs on PostgreSQL alone.
INSTANTIATE_TEST_SUITE_P(Server,
                         ServerRestart,
                         ::testing::Values(std::string("postgresql")),
                         [](const auto &info) { return info.param; });

}  // namespace
