// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/postgresql/PgConnection.h"

#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/automation/Error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QUuid>

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace nivlo::ledger::storage::postgresql {

namespace {

// SQLSTATEs of a write that the server allows nobody (a standby, a read-only
// session) or that the user's role may not make.
constexpr char kReadOnlyTransaction[] = "25006";
constexpr char kInsufficientPrivilege[] = "42501";

// The server's own words for a failed statement, without the statement.
QString primaryMessage(const pg_result *result, const pg_conn *connection)
{
    const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return QString::fromUtf8(primary ? primary : PQerrorMessage(connection)).trimmed();
}

[[noreturn]] void raiseConnectionLost()
{
    raiseLedgerError(
        LedgerError::kConnectionLost,
        QCoreApplication::translate("ledger", "与摘要库服务器的连接已中断，操作没有完成，请重试"));
}

// SQLSTATEs of the waits that the server ends.
constexpr char kLockTimedOut[] = "55P03";
constexpr char kStatementTimedOut[] = "57014";

QString seconds(int milliseconds)
{
    return QString::number(milliseconds / 1000.0);
}

[[noreturn]] void raiseWaitTimedOut(const char *state, const WaitBounds &bounds)
{
    if (qstrcmp(state, kLockTimedOut) == 0)
        raiseLedgerError(LedgerError::kWaitTimedOut,
                         QCoreApplication::translate(
                             "ledger", "摘要库正被其他用户的操作占用，等了%1秒仍未轮到，请稍后重试")
                             .arg(seconds(bounds.lockTimeoutMs)));
    raiseLedgerError(LedgerError::kWaitTimedOut,
                     QCoreApplication::translate(
                         "ledger", "摘要库服务器%1秒内没有完成这项操作，操作没有完成，请稍后重试")
                         .arg(seconds(bounds.statementTimeoutMs)));
}

// A deadline that many milliseconds away; never for 0.
QDeadlineTimer deadlineAfter(int milliseconds)
{
    return milliseconds > 0 ? QDeadlineTimer(milliseconds)
                            : QDeadlineTimer(QDeadlineTimer::Forever);
}

// Waits until the socket is ready for the events, or has failed (which the
// caller then finds out); false when the deadline came first.
bool waitForSocket(int socket, short events, const QDeadlineTimer &deadline)
{
    pollfd watched{socket, events, 0};
    for (;;) {
        const int ready =
            poll(&watched, 1, deadline.isForever() ? -1 : int(deadline.remainingTime()));
        if (ready >= 0)
            return ready > 0;
        if (errno != EINTR)
            return true;
    }
}

// Drives a connection that libpq has started to its end, within its connect
// timeout. Returns why it failed, or nothing once it is open.
QString awaitConnection(pg_conn *connection)
{
    const int timeoutMs = connectTimeoutMs(connection);
    const QDeadlineTimer deadline = deadlineAfter(timeoutMs);
    PostgresPollingStatusType polling = PGRES_POLLING_WRITING;
    while (PQstatus(connection) != CONNECTION_BAD && polling != PGRES_POLLING_FAILED) {
        if (polling == PGRES_POLLING_OK)
            return {};
        const short events = polling == PGRES_POLLING_READING ? POLLIN : POLLOUT;
        if (!waitForSocket(PQsocket(connection), events, deadline))
            return QCoreApplication::translate("ledger", "服务器%1秒内没有应答")
                .arg(seconds(timeoutMs));
        polling = PQconnectPoll(connection);
    }
    return QString::fromUtf8(PQerrorMessage(connection)).trimmed();
}

using ConnectionOptions = std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)>;

// The options of a URL as libpq reads it, null where it cannot. Its message is
// dropped, since it may quote the URL.
ConnectionOptions optionsOf(const QByteArray &url)
{
    char *message = nullptr;
    ConnectionOptions options(PQconninfoParse(url.constData(), &message), &PQconninfoFree);
    PQfreemem(message);
    return options;
}

// Whether the option's value is a connection string of its own: libpq reads a
// dbname that holds "=" or begins like a URL as one, and a message that
// quotes any value that begins like a URL would show its password.
bool nestsConnectionString(const PQconninfoOption &option)
{
    const QByteArray value(option.val);
    return value.startsWith("postgresql://") || value.startsWith("postgres://") ||
           (qstrcmp(option.keyword, "dbname") == 0 && value.contains('='));
}

enum class Secrets { None, Held, Unreadable };

// What a URL holds: a secret (libpq marks the options whose values must never
// be shown with "*"), also inside a connection string nested in one of its
// values; a URL that libpq cannot read, or nested deeper than anyone writes
// one, is unreadable.
Secrets secretsOf(const QByteArray &url, int depth = 0)
{
    constexpr int kDeepestNesting = 3;
    const ConnectionOptions options = optionsOf(url);
    if (!options || depth > kDeepestNesting)
        return Secrets::Unreadable;
    for (const PQconninfoOption *option = options.get(); option->keyword; ++option) {
        if (!option->val || !option->val[0])
            continue;
        if (option->dispchar && option->dispchar[0] == '*')
            return Secrets::Held;
        if (nestsConnectionString(*option)) {
            if (const Secrets nested = secretsOf(option->val, depth + 1); nested != Secrets::None)
                return nested;
        }
    }
    return Secrets::None;
}

// Notices (an advisory lock that was not held, for one) are not failures.
void ignoreNotice(void *, const char *)
{}

}  // namespace

bool carriesSecret(const QString &url)
{
    return secretsOf(url.toUtf8()) == Secrets::Held;
}

Result::Result(pg_result *result) : m_result(result)
{}

Result::~Result()
{
    PQclear(m_result);
}

Result::Result(Result &&other) noexcept : m_result(other.m_result)
{
    other.m_result = nullptr;
}

int Result::rows() const
{
    return PQntuples(m_result);
}

qint64 Result::integer(int row, int column) const
{
    return QByteArray(PQgetvalue(m_result, row, column)).toLongLong();
}

QString Result::text(int row, int column) const
{
    return QString::fromUtf8(PQgetvalue(m_result, row, column), PQgetlength(m_result, row, column));
}

bool Result::boolean(int row, int column) const
{
    return PQgetvalue(m_result, row, column)[0] == 't';
}

bool isReadable(const QString &url)
{
    return secretsOf(url.toUtf8()) != Secrets::Unreadable;
}

Connection::Connection(const QString &url) : m_location(url), m_url(url.toUtf8())
{
    const Secrets secrets = secretsOf(m_url);
    if (secrets == Secrets::Unreadable)
        raiseLedgerError(
            LedgerError::kLibraryUnavailable,
            QCoreApplication::translate("ledger", "摘要库的地址不是有效的数据库连接地址"));
    if (secrets == Secrets::Held)
        raiseLedgerError(
            LedgerError::kLibraryUnavailable,
            QCoreApplication::translate(
                "ledger", "摘要库的地址中不能含有密码，请把密码写在数据库客户端自己的配置中"));
    connect();
}

Connection::~Connection()
{
    PQfinish(m_connection);
}

void Connection::connect()
{
    PQfinish(m_connection);
    m_connection = nullptr;
    const ConnectParameters parameters(m_url);
    pg_conn *connection = PQconnectStartParams(parameters.keywords(), parameters.values(), 1);
    const QString failure =
        connection ? awaitConnection(connection) : QStringLiteral("out of memory");
    if (!failure.isEmpty()) {
        PQfinish(connection);
        raiseLibraryError(
            LedgerError::kLibraryUnavailable,
            QCoreApplication::translate("ledger", "无法连接摘要库服务器 %1"), m_location,
            QCoreApplication::translate("ledger", "请检查服务器的地址、数据库名称和网络，然后重试"),
            failure.simplified());
    }
    m_connection = connection;
    PQsetNoticeProcessor(m_connection, ignoreNotice, nullptr);
    m_sessionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_bounds = WaitBounds();  // until the session's own are known
    try {
        pinSearchPath();
        m_bounds = applyServerSettings(*this);
    } catch (...) {
        // Also when the constructor raises this, whose destructor never runs.
        PQfinish(m_connection);
        m_connection = nullptr;
        throw;
    }
}

void Connection::pinSearchPath()
{
    // Qualified: nothing on the path as the URL gave it is trusted.
    if (m_schema.isEmpty())
        m_schema = exec("SELECT pg_catalog.quote_ident(pg_catalog.current_schema())").text(0, 0);
    if (!m_schema.isEmpty())
        exec("SELECT pg_catalog.set_config('search_path', $1 || ', pg_temp', false)", {m_schema});
}

pg_conn *Connection::session()
{
    if (isLost())
        connect();
    return m_connection;
}

bool Connection::isLost() const
{
    return PQstatus(m_connection) != CONNECTION_OK;
}

Result Connection::exec(const char *sql, std::initializer_list<Param> params)
{
    return exec(sql, std::vector<Param>(params));
}

Result Connection::exec(const char *sql, const std::vector<Param> &params)
{
    std::vector<const char *> values;
    for (const Param &param : params)
        values.push_back(param.text().constData());
    if (!PQsendQueryParams(session(), sql, int(values.size()), nullptr, values.data(), nullptr,
                           nullptr, 0))
        return checked(nullptr);
    return checked(awaitResult());
}

void Connection::execute(const QString &script)
{
    if (!PQsendQuery(session(), script.toUtf8().constData()))
        checked(nullptr);
    checked(awaitResult());
}

pg_result *Connection::awaitResult()
{
    const int timeoutMs = m_bounds.answerTimeoutMs();
    const QDeadlineTimer deadline = deadlineAfter(timeoutMs);
    pg_result *kept = nullptr;
    for (;;) {
        while (PQisBusy(m_connection)) {
            if (!waitForSocket(PQsocket(m_connection), POLLIN, deadline)) {
                PQclear(kept);
                abandonSession();
            }
            if (!PQconsumeInput(m_connection))
                break;  // the connection failed: the next result says so
        }
        pg_result *next = PQgetResult(m_connection);
        if (!next)
            return kept;
        // As PQexec does: the first error stands, else the last result.
        if (kept && PQresultStatus(kept) == PGRES_FATAL_ERROR) {
            PQclear(next);
        } else {
            PQclear(kept);
            kept = next;
        }
    }
}

void Connection::abandonSession()
{
    // Closing the connection ends the session's transaction on the server too.
    PQfinish(m_connection);
    m_connection = nullptr;
    raiseLedgerError(LedgerError::kConnectionLost,
                     QCoreApplication::translate(
                         "ledger", "摘要库服务器%1秒内没有应答，连接已断开，操作没有完成，请重试")
                         .arg(seconds(m_bounds.answerTimeoutMs())));
}

void Connection::rollback() noexcept
{
    if (isLost())
        return;  // the server ended the transaction with the session
    try {
        exec("ROLLBACK");
    } catch (...) {
        // A session that cannot roll back is lost, and the server rolls back for it.
    }
}

Result Connection::checked(pg_result *raw)
{
    Result result(raw);
    const ExecStatusType status = PQresultStatus(raw);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return result;
    if (isLost())
        raiseConnectionLost();
    const char *state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    if (state && (qstrcmp(state, kLockTimedOut) == 0 || qstrcmp(state, kStatementTimedOut) == 0))
        raiseWaitTimedOut(state, m_bounds);
    const QByteArray sqlState(state ? state : "");
    if (sqlState == kReadOnlyTransaction || (m_writing && sqlState == kInsufficientPrivilege))
        raiseLibraryReadOnly(m_location);
    raiseLibraryFailure(m_location, primaryMessage(raw, m_connection));
}

Result Connection::write(const char *sql, std::initializer_list<Param> params)
{
    m_writing = true;
    try {
        Result result = exec(sql, params);
        m_writing = false;
        return result;
    } catch (...) {
        m_writing = false;
        throw;
    }
}

WriteTransaction::WriteTransaction(Connection &connection, qint32 libraryKey)
    : m_connection(connection)
{
    m_connection.exec("BEGIN");
    m_connection.m_writing = true;
    try {
        m_connection.exec("SELECT pg_advisory_xact_lock($1, 0)", {libraryKey});
    } catch (...) {
        m_connection.m_writing = false;
        m_connection.rollback();
        throw;
    }
}

WriteTransaction::~WriteTransaction()
{
    m_connection.m_writing = false;
    if (m_open)
        m_connection.rollback();
}

void WriteTransaction::commit()
{
    m_open = false;
    m_connection.m_writing = false;
    try {
        m_connection.exec("COMMIT");
    } catch (const automation::Error &error) {
        if (error.number() != LedgerError::kConnectionLost)
            throw;
        raiseLedgerError(
            LedgerError::kConnectionLost,
            QCoreApplication::translate(
                "ledger",
                "与摘要库服务器的连接在提交时中断，无法确定刚才的操作是否已经完成，请刷新后查看"));
    }
}

}  // namespace nivlo::ledger::storage::postgresql
