// A run of the suite that finds no PostgreSQL server: a local run goes on and
// skips the server's tests with a note; a run under CI=true fails, so that it
// can never pass with them unrun.
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Outcome
{
    int exitCode;
    QString out;
    QString err;
};

// Runs the program without a server for the tests, under CI=true or not.
Outcome runWithoutServer(const QString &program, const QStringList &arguments, bool underCi)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("NIVLO_TEST_PG"));
    environment.remove(QStringLiteral("NIVLO_TEST_PG_CTL"));
    environment.insert(QStringLiteral("NIVLO_PG_BINDIR"), QStringLiteral("/no/such/folder"));
    if (underCi)
        environment.insert(QStringLiteral("CI"), QStringLiteral("true"));
    else
        environment.remove(QStringLiteral("CI"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(ServerlessRun, theServerScriptRunsTheCommandWithANoteLocallyAndFailsUnderCi)
{
    const QStringList script = {QStringLiteral(NIVLO_WITH_POSTGRESQL), QStringLiteral("echo"),
                                QStringLiteral("the suite ran")};
    const Outcome local = runWithoutServer(QStringLiteral("bash"), script, false);
    EXPECT_EQ(local.exitCode, 0) << local.err.toStdString();
    EXPECT_EQ(local.out, QStringLiteral("the suite ran\n"));
    EXPECT_TRUE(local.err.contains(QStringLiteral("the PostgreSQL tests are skipped")))
        << local.err.toStdString();

    const Outcome ci = runWithoutServer(QStringLiteral("bash"), script, true);
    EXPECT_NE(ci.exitCode, 0);
    EXPECT_TRUE(ci.out.isEmpty()) << "the suite did not run";
    EXPECT_TRUE(ci.err.contains(QStringLiteral("CI=true"))) << ci.err.toStdString();
}

TEST(ServerlessRun, aServerTestIsSkippedLocallyAndFailsUnderCi)
{
    const std::pair<const char *, const char *> serverTests[] = {
        {NIVLO_TASKCONTROL_TESTS, "Backends/TaskControl.aLoginThatEndsCommitsWhatItHolds/postgresql"},
        {NIVLO_RECONNECT_TESTS, "Server/ServerRestart.*"},
    };
    for (const auto &[program, test] : serverTests) {
        const QStringList filter = {QStringLiteral("--gtest_filter=") + QLatin1String(test)};
        const Outcome local = runWithoutServer(QString::fromUtf8(program), filter, false);
        EXPECT_EQ(local.exitCode, 0) << test;
        EXPECT_TRUE(local.out.contains(QStringLiteral("[  SKIPPED ] 1 test")))
            << local.out.toStdString();

        const Outcome ci = runWithoutServer(QString::fromUtf8(program), filter, true);
        EXPECT_NE(ci.exitCode, 0) << test;
        EXPECT_TRUE(ci.out.contains(QStringLiteral("CI=true needs the PostgreSQL tests")))
            << ci.out.toStdString();
    }
}

}  // namespace
