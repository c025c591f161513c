// SPDX-License-Identifier: Apache-2.0
// The delete of the edit tab on a PostgreSQL library whose server restarts
// while the delete confirmation is open: the first clerk's claim ended with
// its session, a second clerk in another process is granted the function, and
// the first clerk's OK deletes nothing and shows why.
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/dialogs/LibraryLogin.h"
#include "tests/ledger/LibraryFixture.h"
#include "tests/ledger/SecondClientProcess.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace nivlo;
using nivlo::testing::clickTool;
using nivlo::testing::editExplanation;
using nivlo::testing::whenShown;

namespace {

class DeleteDuringServerRestart : public nivlo::testing::LibraryTest
{
protected:
    void SetUp() override
    {
        if (!nivlo::testing::canRestartServer())
            NIVLO_SKIP_WITHOUT_SERVER("no server to restart: run under tests/ledger/with-postgresql.sh");
        LibraryTest::SetUp();
        m_host.emplace(m_location, m_props);
    }

    void TearDown() override
    {
        m_host.reset();
        LibraryTest::TearDown();
    }

    ledger::storage::StoragePtr library() { return ledger::storage::openLibrary(m_location); }

    // Runs the steps while the delete confirmation shows, then answers it OK.
    static void whileConfirmationShows(const std::function<void()> &steps)
    {
        QTimer::singleShot(0, [steps] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no confirmation is showing";
                return;
            }
            steps();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
    }

    nivlo::testing::ReporterRecording m_reporter;

private:
    std::optional<nivlo::testing::LibraryLogin> m_host;
};

TEST_P(DeleteDuringServerRestart, theFirstClerksOkDeletesNothingOnceTheSecondHoldsTheFunction)
{
    const ledger::storage::Explanation shown = library()->explanations({}).front();
    std::unique_ptr<nivlo::testing::SecondClientProcess> li;
    std::string secondGrant;
    whenShown([&](dialogs::frmNivlo &window) {
        editExplanation(window, shown.id);
        whileConfirmationShows([&] {
            nivlo::testing::restartServer();
            // Another read of the first clerk's process meets the lost
            // connection and opens a new one, as the renewal of its claims would.
            try {
                library()->groups();
            } catch (const automation::Error &error) {
                EXPECT_EQ(error.number(), ledger::storage::LedgerError::kConnectionLost)
                    << error.what();
            }
            li = std::make_unique<nivlo::testing::SecondClientProcess>(
                QStringLiteral(NIVLO_SECOND_CLIENT), m_location, QStringLiteral("li"));
            secondGrant = li->send(QStringLiteral("claim Gl0705"));
        });
        clickTool(window, "mdel");
        EXPECT_EQ(window.state().CurExpID, shown.id) << "the explanation stays current";
        window.hideForm();
    });
    component::gvch::PickExpText();

    ASSERT_GT(std::stoi(secondGrant), 0) << "the second clerk was not granted the function";
    const std::vector<ledger::storage::Explanation> after = library()->explanations({});
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().id, shown.id) << "the delete went through";
    EXPECT_EQ(after.front().text, shown.text);
    ASSERT_EQ(m_reporter->errors.size(), 1u);
    EXPECT_EQ(m_reporter->errors[0].number(), ledger::storage::LedgerError::kClaimLost);
    EXPECT_EQ(m_reporter->errors[0].source(), QStringLiteral("VoucherExpUpdate.Delete"));
    EXPECT_TRUE(m_reporter->errors[0].description().contains(QStringLiteral("操作没有完成")))
        << m_reporter->errors[0].description().toStdString();
    const std::vector<ledger::storage::TaskClaim> claims = library()->claims();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].user, QStringLiteral("li")) << "the second clerk keeps the function";
}

INSTANTIATE_TEST_SUITE_P(Server,
                         DeleteDuringServerRestart,
                         ::testing::Values(std::string("postgresql")),
                         [](const auto &info) { return info.param; });

}  // namespace
