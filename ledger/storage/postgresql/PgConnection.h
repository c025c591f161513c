#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <memory>

struct pg_conn;
struct pg_result;

namespace nivlo::ledger::postgresql {

// A value bound to a statement parameter, in text form.
class Param
{
public:
    Param(const QString &text) : m_text(text.toUtf8()) {}
    Param(qint64 number) : m_text(QByteArray::number(number)) {}
    Param(qint32 number) : m_text(QByteArray::number(number)) {}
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

// One session with a PostgreSQL server, opened with a libpq connection URL.
// Credentials come only from libpq's own files and environment (~/.pgpass,
// PGPASSWORD, a service file). Failures raise an automation::Error.
class Connection
{
public:
    explicit Connection(const QString &url);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Runs one statement; every value is a bound parameter ($1, $2, ...).
    Result exec(const char *sql, std::initializer_list<Param> params = {});
    // Runs a script of statements without parameters.
    void execute(const QString &script);

private:
    // The result, or the statement's error raised.
    Result checked(pg_result *raw);

    pg_conn *m_connection = nullptr;
};

// A write transaction of one library: every writer of the library first takes
// the library's transaction lock, so that what a write checks is still true
// when it writes, as on SQLite. Rolled back unless committed.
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

}  // namespace nivlo::ledger::postgresql
