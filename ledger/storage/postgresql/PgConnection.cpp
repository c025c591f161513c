/*
 * Wraps libpq in owning types that turn its status codes into ledger errors. Connection sends a
 * statement or script and passes the raw result to checked(), which hands it to a Result before
 * judging its status, so that it is freed on failure too. WriteTransaction borrows a Connection,
 * which must outlive it: it begins, takes the library's lock, and rolls back in its destructor
 * unless commit() succeeded.
 */
#include "ledger/storage/postgresql/PgConnection.h"

#include "ledger/storage/LedgerErrors.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <vector>

namespace nivlo::ledger::postgresql {

namespace {

[[noreturn]] void raiseFailure(const QString &reason)
{
    raiseLedgerError(LedgerError::DatabaseFailure,
                     QCoreApplication::translate("ledger", "摘要库操作失败:%1").arg(reason));
}

// Notices (an advisory lock that was not held, for one) are not failures.
void ignoreNotice(void *, const char *)
{}

}  // namespace

Result::Result(pg_result *result) : m_result(result)
{}

Result::~Result()
{
    PQclear(m_result);
}

// Emptying the source leaves one owner; PQclear() accepts the null pointer that remains.
Result::Result(Result &&other) noexcept : m_result(other.m_result)
{
    other.m_result = nullptr;
}

int Result::rows() const
{
    return PQntuples(m_result);
}

// An SQL NULL, or text that is not a number, reads as 0.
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
    // Booleans arrive as "t" or "f"; a NULL arrives as an empty string and reads as false.
    return PQgetvalue(m_result, row, column)[0] == 't';
}

Connection::Connection(const QString &url) : m_connection(PQconnectdb(url.toUtf8().constData()))
{
    if (PQstatus(m_connection) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish().
        const QString reason = QString::fromUtf8(PQerrorMessage(m_connection)).trimmed();
        PQfinish(m_connection);
        raiseLedgerError(
            LedgerError::LibraryUnavailable,
            QCoreApplication::translate("ledger", "无法打开摘要库 %1:%2").arg(url, reason));
    }
    PQsetNoticeProcessor(m_connection, ignoreNotice, nullptr);
    exec("SET client_encoding = 'UTF8'");
}

Connection::~Connection()
{
    PQfinish(m_connection);
}

Result Connection::exec(const char *sql, std::initializer_list<Param> params)
{
    // These pointers refer to bytes held by params, which live until the call is over.
    std::vector<const char *> values;
    for (const Param &param : params)
        values.push_back(param.text().constData());
    return checked(PQexecParams(m_connection, sql, int(values.size()), nullptr, values.data(),
                                nullptr, nullptr, 0));
}

void Connection::execute(const QString &script)
{
    checked(PQexec(m_connection, script.toUtf8().constData()));
}

Result Connection::checked(pg_result *raw)
{
    Result result(raw);
    // A null result counts as a fatal error here; its message can then come only from the
    // connection.
    const ExecStatusType status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        raiseFailure(
            QString::fromUtf8(raw ? PQresultErrorMessage(raw) : PQerrorMessage(m_connection))
                .trimmed());
    return result;
}

WriteTransaction::WriteTransaction(Connection &connection, qint32 libraryKey)
    : m_connection(connection)
{
    m_connection.exec("BEGIN");
    // No destructor runs for an object whose constructor throws, so BEGIN is undone here.
    try {
        // The server releases this lock when the transaction ends, so neither commit nor rollback
        // unlocks it.
        m_connection.exec("SELECT pg_advisory_xact_lock($1, 0)", {libraryKey});
    } catch (...) {
        m_connection.exec("ROLLBACK");
        throw;
    }
}

WriteTransaction::~WriteTransaction()
{
    if (m_open) {
        try {
            m_connection.exec("ROLLBACK");
        } catch (...) {
            // A connection that failed has no transaction left to end.
        }
    }
}

void WriteTransaction::commit()
{
    m_connection.exec("COMMIT");
    m_open = false;
}

}  // namespace nivlo::ledger::postgresql
