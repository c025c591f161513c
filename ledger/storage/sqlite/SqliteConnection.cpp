/*
 * Runs SQL on one SQLite file and turns failures into ledger errors. Connection owns the handle
 * and a cache of prepared statements keyed by their SQL text. prepare() hands out a cached
 * Statement, which the caller binds and then steps with next(), run() or hasRow(); its errors go
 * back to Connection::raise(), which words them from the handle's last error. The transaction
 * types use the same cache and borrow the Connection, which must outlive them.
 */
#include "ledger/storage/sqlite/SqliteConnection.h"

#include "ledger/storage/LedgerErrors.h"

#include <QByteArray>
#include <QCoreApplication>

#include <sqlite3.h>

namespace nivlo::ledger::sqlite {

Connection::Connection(const QString &path)
{
    // NOMUTEX drops SQLite's own locking of the connection, so only one thread at a time may use
    // it.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed; it is null when there was no memory for one.
        const QString reason =
            m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        raiseLedgerError(
            LedgerError::LibraryUnavailable,
            QCoreApplication::translate("ledger", "无法打开摘要库 %1:%2").arg(path, reason));
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    try {
        execute(
            QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                           "PRAGMA foreign_keys=ON;"));
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        sqlite3_close(m_db);
        throw;
    }
}

Connection::~Connection()
{
    // sqlite3_close() refuses while prepared statements remain, so the cache goes first.
    m_statements.clear();
    sqlite3_close(m_db);
}

void Connection::execute(const QString &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(message);
        sqlite3_free(message);
        raiseLedgerError(LedgerError::DatabaseFailure,
                         QCoreApplication::translate("ledger", "摘要库操作失败:%1").arg(reason));
    }
}

// Equal SQL text gives the same Statement, and preparing it again resets it under a caller still
// reading its rows. SQL that does not compile throws before emplace(), so nothing is cached.
Statement &Connection::prepare(const QByteArray &sql)
{
    auto found = m_statements.find(sql);
    if (found == m_statements.end())
        found = m_statements.emplace(sql, std::make_unique<Statement>(*this, m_db, sql)).first;
    found->second->reset();
    return *found->second;
}

qint64 Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int Connection::changes() const
{
    return sqlite3_changes(m_db);
}

void Connection::raise(const QString &what) const
{
    // A full disk and a failing device are the user's to fix: say so, and
    // that nothing was changed, rather than which statement met them.
    const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    // For example, SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR.
    switch (sqlite3_errcode(m_db) & 0xff) {  // the primary code of an extended one
        case SQLITE_FULL:
            raiseLedgerError(
                LedgerError::DatabaseFailure,
                QCoreApplication::translate("ledger", "磁盘已满,摘要库没有改动:%1").arg(reason));
        case SQLITE_IOERR:
            raiseLedgerError(
                LedgerError::DatabaseFailure,
                QCoreApplication::translate("ledger", "读写摘要库文件出错,摘要库没有改动:%1")
                    .arg(reason));
        default:
            raiseLedgerError(LedgerError::DatabaseFailure,
                             QCoreApplication::translate("ledger", "摘要库操作失败:%1")
                                 .arg(what + QStringLiteral(": ") + reason));
    }
}

Statement::Statement(Connection &connection, sqlite3 *db, const QByteArray &sql)
    : m_connection(connection)
{
    if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_statement, nullptr) != SQLITE_OK)
        m_connection.raise(QString::fromUtf8(sql));
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

Statement &Statement::bind(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // TRANSIENT makes SQLite copy the bytes, since utf8 is gone after the return. A null QString
    // is bound as empty text, not as NULL.
    if (sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        m_connection.raise(QStringLiteral("bind"));
    return *this;
}

Statement &Statement::bind(int index, qint64 number)
{
    if (sqlite3_bind_int64(m_statement, index, number) != SQLITE_OK)
        m_connection.raise(QStringLiteral("bind"));
    return *this;
}

bool Statement::next()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    m_connection.raise(QString::fromUtf8(sqlite3_sql(m_statement)));
}

void Statement::run()
{
    while (next()) {
    }
    reset();
}

bool Statement::hasRow()
{
    const bool found = next();
    // Ends the read, which would otherwise stay open; the row's columns can no longer be read
    // afterwards.
    reset();
    return found;
}

// Clears the bindings too, so values must be bound anew before each run.
void Statement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QString Statement::text(int column) const
{
    int bytes = 0;
    const char *data = utf8(column, &bytes);
    return QString::fromUtf8(data, bytes);
}

const char *Statement::utf8(int column, int *bytes) const
{
    // Text comes before length: sqlite3_column_text() may convert the value to UTF-8, and the
    // length must be that of the converted form. The pointer is SQLite's and ends with the next
    // step or reset; a NULL gives a null pointer and 0 bytes.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    *bytes = sqlite3_column_bytes(m_statement, column);
    return data;
}

WriteTransaction::WriteTransaction(Connection &connection) : m_connection(connection)
{
    // IMMEDIATE takes the write lock now, not at the first write, so what is checked inside the
    // transaction still holds when the write follows.
    m_connection.prepare("BEGIN IMMEDIATE").run();
}

WriteTransaction::~WriteTransaction()
{
    if (m_open) {
        try {
            m_connection.prepare("ROLLBACK").run();
        } catch (...) {
            // A failed statement may already have ended the transaction.
        }
    }
}

void WriteTransaction::commit()
{
    // When COMMIT throws, m_open stays true and the destructor tries a rollback.
    m_connection.prepare("COMMIT").run();
    m_open = false;
}

ReadTransaction::ReadTransaction(Connection &connection) : m_connection(connection)
{
    // A plain BEGIN locks nothing yet; the view of the data is fixed at the first read.
    m_connection.prepare("BEGIN").run();
}

ReadTransaction::~ReadTransaction()
{
    try {
        m_connection.prepare("COMMIT").run();
    } catch (...) {
        // Ending a read-only transaction cannot lose anything.
    }
}

}  // namespace nivlo::ledger::sqlite
