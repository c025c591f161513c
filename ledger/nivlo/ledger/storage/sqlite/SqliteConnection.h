// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace nivlo::ledger::storage::sqlite {

class Statement;

// How surely the commits of a write transaction survive a power cut.
enum class Durability {
    // Synced before the commit returns: a write reported as done stays done
    // (synchronous=FULL). Every write of the library's data.
    Full,
    // In WAL mode synced at checkpoints only: a power cut may roll the last
    // commits back, but never corrupts the file (synchronous=NORMAL). Claims,
    // their renewals and picks, which a power cut ends or makes worthless
    // anyway. With a rollback journal this is Full, since NORMAL there could
    // corrupt the file.
    Normal,
};

// One open SQLite database file. A connection that may write uses WAL mode
// and a busy timeout, so that several processes can share the file; on a
// network file system (FileSystems.h), where WAL's shared memory is not
// shared between machines, it uses a rollback journal instead. One that may
// only read (the file or its folder cannot be written) changes nothing, and
// its write transactions are refused as a read-only library's. Statements are
// prepared once and kept. Failures raise an automation::Error whose message
// names the file and never quotes SQL.
class Connection
{
public:
    static constexpr int kBusyTimeoutMs = 10000;

    enum class Access { ReadOnly, ReadWrite };

    // Opens a file that is there (path as the system's bytes, see
    // os::fileNameToBytes); nothing is created.
    Connection(const QString &path, Access access);
    // A private database in memory, gone when the connection closes.
    struct InMemory
    {};
    explicit Connection(InMemory);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Creates the file, which must not be there yet (LedgerError::kLibraryExists).
    static void createFile(const QString &path);
    // Whether this process may write the file and its folder (its journal lives there).
    static bool isWritable(const QString &path);

    const QString &path() const { return m_path; }
    bool isReadOnly() const { return m_readOnly; }
    // The network file system of a connection that may write, which
    // therefore uses a rollback journal instead of WAL; nothing elsewhere.
    const std::optional<QString> &networkFileSystem() const { return m_networkFileSystem; }
    // How surely the commits from now on are synced; set outside a transaction.
    void setDurability(Durability durability);

    // Runs statements without parameters (a script of several statements).
    void execute(const QString &sql);
    // The prepared statement for that SQL, reset and with no values bound.
    Statement &prepare(QByteArrayView sql);
    qint64 lastInsertId() const;
    int changes() const;
    // How many write transactions of the library's data (Durability::Full)
    // this connection has committed.
    qint64 dataCommits() const { return m_dataCommits; }

    // Raises the failure of the last call on the connection.
    [[noreturn]] void raise() const;
    // Raises the refusal of a write to a read-only library.
    [[noreturn]] void raiseReadOnly() const;

private:
    friend class WriteTransaction;  // counts the commits of data

    void openForWriting();
    void openForReading();
    void open(const QByteArray &uri, int flags);
    void close() noexcept;

    QString m_path;
    bool m_readOnly = false;
    std::optional<QString> m_networkFileSystem;
    Durability m_durability = Durability::Full;
    qint64 m_dataCommits = 0;
    sqlite3 *m_db = nullptr;
    // Found by the SQL's bytes, so that looking a statement up copies nothing.
    struct BytesOrder
    {
        using is_transparent = void;
        bool operator()(QByteArrayView a, QByteArrayView b) const
        {
            return std::string_view(a.data(), std::size_t(a.size())) <
                   std::string_view(b.data(), std::size_t(b.size()));
        }
    };
    std::map<QByteArray, std::unique_ptr<Statement>, BytesOrder> m_statements;
};

// A prepared statement; values are bound by position from 1.
class Statement
{
public:
    Statement(Connection &connection, sqlite3 *db, QByteArrayView sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, const QString &text);
    Statement &bind(int index, qint64 number);
    Statement &bind(int index, qint32 number) { return bind(index, qint64(number)); }
    // Steps to the next row; false when there is none.
    bool next();
    // Runs a statement that returns no rows.
    void run();
    // Runs a query and tells whether it gave a row.
    bool hasRow();
    void reset();

    qint64 integer(int column) const;
    QString text(int column) const;
    // The raw UTF-8 of a text column and its length in bytes.
    const char *utf8(int column, int *bytes) const;

private:
    Connection &m_connection;
    sqlite3_stmt *m_statement = nullptr;
};

// A write transaction: BEGIN IMMEDIATE takes the write lock at once (waiting
// up to the busy timeout), so that what is read inside it is still true when
// it writes. Rolled back unless committed. Refused on a read-only connection.
// Its commit is as durable as asked: the library's data is synced (Full)
// unless the transaction says otherwise.
class WriteTransaction
{
public:
    explicit WriteTransaction(Connection &connection, Durability durability = Durability::Full);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit();

private:
    Connection &m_connection;
    Durability m_durability;
    bool m_open = true;
};

// A read transaction, so that the statements of one read see one state.
class ReadTransaction
{
public:
    explicit ReadTransaction(Connection &connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    Connection &m_connection;
};

}  // namespace nivlo::ledger::storage::sqlite
