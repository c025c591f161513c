// SPDX-License-Identifier: Apache-2.0
// A run of the suite that finds no PostgreSQL server: a local run goes on and
// skips the server's tests with a note; a run under CI=true fails, so that it
// can never pass with them unrun.
#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace {

using nivlo::testing::ProgramRun;
using nivlo::testing::ScopedEnvironment;

// Runs the program without a server for the tests, under CI=true or not.
ProgramRun runWithoutServer(const QString &program, const QStringList &arguments, bool underCi)
{
    const ScopedEnvironment noServer("NIVLO_TEST_PG", std::nullopt);
    const ScopedEnvironment noServerControl("NIVLO_TEST_PG_CTL", std::nullopt);
    const ScopedEnvironment noServerPrograms("NIVLO_PG_BINDIR", "/no/such/folder");
    const ScopedEnvironment ci("CI", underCi ? std::optional<QByteArray>("true") : std::nullopt);
    return nivlo::testing::runProgram(program, arguments);
}

TEST(ServerlessRun, theServerScriptRunsTheCommandWithANoteLocallyAndFailsUnderCi)
{
    const QStringList script = {QStringLiteral(NIVLO_WITH_POSTGRESQL), QStringLiteral("echo"),
                                QStringLiteral("the suite ran")};
    const ProgramRun local = runWithoutServer(QStringLiteral("bash"), script, false);
    EXPECT_EQ(local.exitCode, 0) << local.err.toStdString();
    EXPECT_EQ(local.out, QStringLiteral("the suite ran\n"));
    EXPECT_TRUE(local.err.contains(QStringLiteral("the PostgreSQL tests are skipped")))
        << local.err.toStdString();

    const ProgramRun ci = runWithoutServer(QStringLiteral("bash"), script, true);
    EXPECT_NE(ci.exitCode, 0);
    EXPECT_TRUE(ci.out.isEmpty()) << "the suite did not run";
    EXPECT_TRUE(ci.err.contains(QStringLiteral("CI=true"))) << ci.err.toStdString();
}

TEST(ServerlessRun, aServerTestIsSkippedLocallyAndFailsUnderCi)
{
    const std::pair<const char *, const char *> serverTests[] = {
        {NIVLO_TASKCONTROL_TESTS,
         "Backends/TaskControl.aLoginThatEndsCommitsWhatItHolds/postgresql"},
        {NIVLO_RECONNECT_TESTS, "Server/ServerRestart.*"},
    };
    for (const auto &[program, test] : serverTests) {
        const QStringList filter = {QStringLiteral("--gtest_filter=") + QLatin1String(test)};
        const ProgramRun local = runWithoutServer(QString::fromUtf8(program), filter, false);
        EXPECT_EQ(local.exitCode, 0) << test;
        EXPECT_TRUE(local.out.contains(QStringLiteral("[  SKIPPED ] 1 test")))
            << local.out.toStdString();

        const ProgramRun ci = runWithoutServer(QString::fromUtf8(program), filter, true);
        EXPECT_NE(ci.exitCode, 0) << test;
        EXPECT_TRUE(ci.out.contains(QStringLiteral("CI=true needs the PostgreSQL tests")))
            << ci.out.toStdString();
    }
}

}  // namespace
