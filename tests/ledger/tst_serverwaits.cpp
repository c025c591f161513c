// SPDX-License-Identifier: Apache-2.0
// A library on a server never makes a call wait without a bound: not for a
// client stopped in the middle of a save, not for a server that stops
// answering; and the library stays whole.
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/postgresql/PgConnection.h"
#include "tests/ledger/LibraryFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <libpq-fe.h>

#include <csignal>
#include <functional>

using namespace nivlo;
using namespace nivlo::ledger::props;
using namespace nivlo::ledger::storage;

namespace {

// A session of its own on the server, past the library's storage.
class ServerSession
{
public:
    explicit ServerSession(const QString &url) : m_connection(PQconnectdb(url.toUtf8().constData()))
    {
        EXPECT_EQ(PQstatus(m_connection), CONNECTION_OK) << PQerrorMessage(m_connection);
    }
    ~ServerSession() { PQfinish(m_connection); }
    ServerSession(const ServerSession &) = delete;
    ServerSession &operator=(const ServerSession &) = delete;

    // The first value of the statement's first row ("" for none).
    QString value(const QString &sql)
    {
        PGresult *result = PQexec(m_connection, sql.toUtf8().constData());
        EXPECT_TRUE(PQresultStatus(result) == PGRES_TUPLES_OK) << PQresultErrorMessage(result);
        const QString first =
            PQntuples(result) > 0 ? QString::fromUtf8(PQgetvalue(result, 0, 0)) : QString();
        PQclear(result);
        return first;
    }

private:
    PGconn *m_connection;
};

// Whether the condition came true within 20 s.
bool becomesTrue(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

class ServerWaits : public nivlo::testing::LibraryTest
{
protected:
    // The library's location with server settings of its own: "lock_timeout%3D1s".
    QString withSettings(const QString &settings) const
    {
        QString location = m_location;
        return location.replace(QStringLiteral("options="),
                                QStringLiteral("options=-c") + settings + QStringLiteral("%20"));
    }

    // The property string of a login on that location.
    static QString propsOf(const QString &location)
    {
        return PropertyString::build({{PropertyString::kUser, QStringLiteral("zhang")},
                                      {PropertyString::kLanguage, QStringLiteral("CHS")},
                                      {PropertyString::kLibrary, location}});
    }

    // How many of the library's sessions are in that state of pg_stat_activity.
    int sessionsWhere(ServerSession &monitor, const QString &condition)
    {
        return monitor
            .value(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE "
                                  "application_name = '%1' AND %2")
                       .arg(schema(), condition))
            .toInt();
    }

    QString textOf(qint32 id)
    {
        for (const Explanation &explanation : openLibrary(m_location)->explanations({}))
            if (explanation.id == id)
                return explanation.text;
        return {};
    }
};

TEST_P(ServerWaits, everySessionWaitsWithinTheBoundsUnlessItsUrlOrEnvironmentSetsOthers)
{
    struct Case
    {
        QString location;
        std::optional<QByteArray> pgoptions;  // read where the URL has no options
        QStringList expected;                 // lock, statement, idle in transaction
    };
    const QString server = qEnvironmentVariable("NIVLO_TEST_PG");
    const Case cases[] = {
        {m_location,
         std::nullopt,
         {QStringLiteral("10s"), QStringLiteral("30s"), QStringLiteral("15s")}},
        {withSettings(QStringLiteral("lock_timeout%3D3s")),
         std::nullopt,
         {QStringLiteral("3s"), QStringLiteral("30s"), QStringLiteral("15s")}},
        {server,
         QByteArray("-c statement_timeout=7s -c idle_in_transaction_session_timeout=0"),
         {QStringLiteral("10s"), QStringLiteral("7s"), QStringLiteral("0")}},
    };
    for (const Case &each : cases) {
        const nivlo::testing::ScopedEnvironment pgoptions("PGOPTIONS", each.pgoptions);
        postgresql::Connection connection(each.location);
        QStringList shown;
        for (const char *setting :
             {"lock_timeout", "statement_timeout", "idle_in_transaction_session_timeout"})
            shown.append(
                connection.exec("SELECT current_setting($1)", {QString::fromLatin1(setting)})
                    .text(0, 0));
        EXPECT_EQ(shown, each.expected) << each.location.toStdString();
    }
}

// The stopped client holds the library's write lock inside its open
// transaction: another client's save gives up after the lock timeout with a
// message, reads go on, and once the server has ended the stopped client's
// session (or the client was killed) the library is as it was and open to writes.
TEST_P(ServerWaits, aClientStoppedMidSaveBlocksOthersOnlyWithinTheBoundsAndLeavesTheLibraryWhole)
{
    const std::vector<Explanation> before = openLibrary(m_location)->explanations({});
    ASSERT_GE(before.size(), 2u);
    const Explanation stalled = before[0];
    Explanation other = before[1];
    const QString impatient = propsOf(withSettings(QStringLiteral("lock_timeout%3D1s")));
    ServerSession monitor(m_location);

    for (const int ending : {SIGCONT, SIGKILL}) {
        // The stopped client's save waits for the row, which the test holds,
        // so that the client can be stopped right inside its transaction.
        auto gate = std::make_unique<ServerSession>(m_location);
        gate->value(QStringLiteral("BEGIN; SELECT id FROM explanations WHERE id = %1 FOR UPDATE")
                        .arg(stalled.id));
        QProcess li;
        li.start(QStringLiteral(NIVLO_SECOND_CLIENT),
                 {withSettings(QStringLiteral("idle_in_transaction_session_timeout%3D2s")),
                  QStringLiteral("li")});
        ASSERT_TRUE(li.waitForReadyRead(30000));
        li.readLine();  // ready
        li.write(QStringLiteral("save %1 停在半路\n").arg(stalled.id).toUtf8());
        li.waitForBytesWritten();
        ASSERT_TRUE(
            becomesTrue([&] { return sessionsWhere(monitor, "wait_event_type = 'Lock'") == 1; }));
        ::kill(pid_t(li.processId()), SIGSTOP);
        gate.reset();
        ASSERT_TRUE(becomesTrue(
            [&] { return sessionsWhere(monitor, "state = 'idle in transaction'") == 1; }));

        QElapsedTimer waited;
        waited.start();
        other.text = QStringLiteral("等不到");
        nivlo::testing::expectRefused(
            [&] { saveThroughService(other, impatient); }, LedgerError::kWaitTimedOut,
            QStringLiteral("VoucherExpUpdate.Update"),
            QStringLiteral("摘要库正被其他用户的操作占用，等了1秒仍未轮到，请稍后重试"));
        EXPECT_GE(waited.elapsed(), 900);
        EXPECT_LT(waited.elapsed(), 4000);
        EXPECT_EQ(textOf(stalled.id), stalled.text) << "reading waits for nobody";

        if (ending == SIGCONT) {
            ASSERT_TRUE(becomesTrue([&] {
                return sessionsWhere(monitor, "state = 'idle in transaction'") == 0;
            })) << "the server ends the session that idles in its transaction";
            ::kill(pid_t(li.processId()), SIGCONT);
            ASSERT_TRUE(li.waitForReadyRead(30000));
            EXPECT_NE(li.readLine().trimmed(), "saved");
            li.closeWriteChannel();
        } else {
            li.kill();
        }
        ASSERT_TRUE(li.waitForFinished(30000));

        other.text = QStringLiteral("轮到了") + QString::number(ending);
        other.version = 0;  // saved over what the round before saved, as a host without versions
        saveThroughService(other, m_props);
        EXPECT_EQ(textOf(stalled.id), stalled.text) << "the stopped client's save left nothing";
        EXPECT_EQ(textOf(other.id), other.text);
    }
}

// A server that stops answering in the middle of a session (here its process
// is stopped) is given up statement_timeout and a grace after the call; the
// next call works on a new session.
TEST_P(ServerWaits, aServerThatStopsAnsweringIsGivenUpAndTheNextCallReconnects)
{
    postgresql::Connection connection(withSettings(QStringLiteral("statement_timeout%3D1s")));
    const auto backend = pid_t(connection.exec("SELECT pg_backend_pid()").integer(0, 0));
    if (::kill(backend, SIGSTOP) != 0)
        GTEST_SKIP() << "the server's processes cannot be stopped from here";
    QElapsedTimer waited;
    waited.start();
    nivlo::testing::expectRefused(
        [&] { connection.exec("SELECT 1"); }, LedgerError::kConnectionLost, QStringLiteral("Library"),
        QStringLiteral("摘要库服务器6秒内没有应答，连接已断开，操作没有完成，请重试"));
    ::kill(backend, SIGCONT);
    EXPECT_GE(waited.elapsed(), 5900);
    EXPECT_LT(waited.elapsed(), 9000);
    EXPECT_EQ(connection.exec("SELECT 1").integer(0, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Server,
                         ServerWaits,
                         ::testing::Values(std::string("postgresql")),
                         [](const auto &info) { return info.param; });

}  // namespace
