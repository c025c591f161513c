// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/postgresql/SessionLimits.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace nivlo::ledger::storage::postgresql {

// A value bound to a statement parameter, in text form.
class Param
{
public:
    Param(const QString &text) : m_text(text.toUtf8()) {}
    Param(qint64 number) : m_text(QByteArray::number(number)) {}
    Param(qint32 number) : m_text(QByteArray::number(number)) {}
    // Text already in UTF-8.
    explicit Param(QByteArray utf8) : m_text(std::move(utf8)) {}
    const QByteArray &text() const { return m_text; }

private:
    QByteArray m_text;
};

// The rows of one statement.
class Result
{
public:
    explicit Result(pg_result *result);
    ~Result();
    Result(Result &&other) noexcept;
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;

    int rows() const;
    qint64 integer(int row, int column) const;
    QString text(int row, int column) const;
    bool boolean(int row, int column) const;

private:
    pg_result *m_result;
};

// Whether a connection URL, as libpq reads it, carries a secret: a password,
// or the password of an SSL key, also inside a connection string in one of
// its values (dbname='postgresql://user:secret@host/db'). Secrets belong in
// libpq's own files.
bool carriesSecret(const QString &url);
// Whether libpq can read the connection URL or keyword/value string, and
// every connection string nested in its values.
bool isReadable(const QString &url);

// The connection to a PostgreSQL server, opened with a libpq connection URL.
// Credentials come only from libpq's own files and environment (~/.pgpass,
// PGPASSFILE, PGPASSWORD, a service file): a URL that carries a secret is
// refused, and one that libpq cannot read is refused without being quoted.
// Failures raise an automation::Error.
//
// A statement that finds the session lost (the server restarted, the
// connection dropped) raises LedgerError::kConnectionLost; the server has then
// rolled back whatever transaction was open. The next statement opens a new
// session, which holds none of the session locks of the one before.
//
// No call waits without a bound (SessionLimits.h): connecting ends within
// connect_timeout; a statement that waits for a lock too long, or runs too
// long, is ended by the server and raises LedgerError::kWaitTimedOut, its
// transaction rolled back; a server that does not answer within
// statement_timeout and a grace is given up: the connection is dropped and
// the call raises LedgerError::kConnectionLost.
class Connection
{
public:
    explicit Connection(const QString &url);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Runs one statement; every value is a bound parameter ($1, $2, ...).
    Result exec(const char *sql, std::initializer_list<Param> params = {});
    Result exec(const char *sql, const std::vector<Param> &params);
    // Runs one statement that writes, a transaction of its own: a refused
    // privilege means a library the user may only read, as in a WriteTransaction.
    Result write(const char *sql, std::initializer_list<Param> params = {});
    // Runs a script of statements without parameters.
    void execute(const QString &script);
    // Rolls back the open transaction, if the session still has one.
    void rollback() noexcept;

    // The location of the library, as messages name it.
    const QString &location() const { return m_location; }

    // Whether the session has been lost since its last statement.
    bool isLost() const;
    // Names the current session; every new session has a new one.
    const QString &sessionId() const { return m_sessionId; }
    // The library's schema, quoted for SQL: the first existing schema of the
    // first session's search path; empty where it had none.
    const QString &schema() const { return m_schema; }

private:
    void connect();
    // Pins the search path of a new session to the library's schema (named
    // by the first session), pg_catalog before it and pg_temp after it, so
    // that no object of another schema that the URL or the role puts on the
    // path is ever reached by name.
    void pinSearchPath();
    // A session for the next statement: the current one, or a new one where it was lost.
    pg_conn *session();
    // The result of the statement sent, once the server has answered in time.
    pg_result *awaitResult();
    // Drops a session whose server did not answer in time, and says so.
    [[noreturn]] void abandonSession();
    // The result, or the statement's error raised.
    Result checked(pg_result *raw);

    friend class WriteTransaction;

    QString m_location;
    QByteArray m_url;
    pg_conn *m_connection = nullptr;
    QString m_sessionId;
    QString m_schema;
    WaitBounds m_bounds;
    // Inside a write transaction a refused privilege means a library the
    // user may only read; outside, one that cannot be read at all.
    bool m_writing = false;
};

// A write transaction of one library (refused as a read-only library's where
// the server or the user's role allows reading only): every writer of the library first takes
// the library's transaction lock, so that what a write checks is still true
// when it writes, as on SQLite. Rolled back unless committed. A session lost
// before the commit leaves nothing written; one lost during the commit leaves
// the write whole or absent, and says that it cannot tell which.
class WriteTransaction
{
public:
    WriteTransaction(Connection &connection, qint32 libraryKey);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit();

private:
    Connection &m_connection;
    bool m_open = true;
};

}  // namespace nivlo::ledger::storage::postgresql
