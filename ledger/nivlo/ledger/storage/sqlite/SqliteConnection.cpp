// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/sqlite/SqliteConnection.h"

#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/sqlite/FileSystems.h"
#include "nivlo/os/FileNames.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nivlo::ledger::storage::sqlite {

namespace {

// Opens an ordinary file through SQLite, chooses how it is journalled and turns SQLite's error
// codes into messages for the user. Callers get a Statement from Connection::prepare, bind it,
// step it and reset it; a failing step or bind goes back to Connection::raise, which reads the
// code left on the shared handle. A write transaction sets the sync level before it begins and
// rolls back in its destructor unless commit() succeeded. Kept statements belong to the connection
// and must be finalized before its handle is closed.
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file must be there and be an ordinary file: a folder or a device is
// refused before SQLite could block on it or take it for an empty database.
void requireLibraryFile(const QString &path)
{
    struct stat status = {};
    if (stat(os::fileNameToBytes(path).constData(), &status) != 0) {
        if (errno == ENOENT)
            raiseNoLibrary(path, systemError(ENOENT));
        raiseLibraryError(LedgerError::kLibraryUnavailable,
                          QCoreApplication::translate("ledger", "无法打开摘要库 %1"), path,
                          QCoreApplication::translate("ledger", "请检查您是否有权限读取这个文件"),
                          systemError(errno));
    }
    if (S_ISDIR(status.st_mode))
        raiseNotALibrary(path, QCoreApplication::translate("ledger", "这是一个文件夹"));
    if (!S_ISREG(status.st_mode))
        raiseNotALibrary(path, QCoreApplication::translate("ledger", "这不是普通文件"));
}

// An SQLite URI naming the file by its bytes.
QByteArray uriOf(const QString &path, const char *parameters)
{
    // Encoding what could be URI syntax keeps the name whole: /a b?.db becomes file:/a%20b%3F.db,
    // where a bare question mark would have started the parameters. The slash is left as it is.
    return QByteArrayLiteral("file:") + os::fileNameToBytes(path).toPercentEncoding("/") +
           parameters;
}

bool isLockingFailure(int code)
{
    // A WAL file in a folder that cannot be written has no shared-memory
    // index to lock with, and cannot get one.
    const int primary = code & 0xff;
    // Extended codes carry a reason in their higher bits, so the caller's code is masked first:
    // SQLITE_READONLY_CANTINIT is 1288, and 1288 & 0xff is 8, which is SQLITE_READONLY.
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN;
}

bool isFullDisk(int code, int systemError)
{
    // Past the process's file size limit (SIGXFSZ ignored) a write fails as on a full disk.
    return (code & 0xff) == SQLITE_FULL ||
           ((code & 0xff) == SQLITE_IOERR &&
            (systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT));
}

}  // namespace

Connection::Connection(const QString &path, Access access) : m_path(path)
{
    requireLibraryFile(path);
    try {
        if (access == Access::ReadWrite)
            openForWriting();
        else
            openForReading();
    } catch (...) {
        close();  // the destructor of a constructor that raises never runs
        throw;
    }
}

Connection::Connection(InMemory) : m_path(QStringLiteral(":memory:"))
{
    open(QByteArrayLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Connection::openForWriting()
{
    open(uriOf(m_path, ""), SQLITE_OPEN_READWRITE);
    // Set only now that the file is opened for writing: its caller has
    // checked that the file is a library. A file brought from a local disk
    // to a share leaves WAL here, once no other connection has it open.
    m_networkFileSystem = networkFileSystemOf(m_path);
    execute(m_networkFileSystem ? QStringLiteral("PRAGMA journal_mode=DELETE;")
                                : QStringLiteral("PRAGMA journal_mode=WAL;"));
    // FULL matches the initial m_durability, which setDurability() relies on when it skips a level
    // already set. Foreign keys are switched on per connection, as SQLite by default does not
    // enforce them.
    execute(QStringLiteral("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;"));
}

void Connection::setDurability(Durability durability)
{
    if (m_networkFileSystem)
        durability = Durability::Full;
    if (durability == m_durability)
        return;
    prepare(durability == Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL")
        .run();
    // Recorded only after the statement succeeded; otherwise a later call would take the level as
    // set and skip it.
    m_durability = durability;
}

void Connection::openForReading()
{
    m_readOnly = true;
    open(uriOf(m_path, ""), SQLITE_OPEN_READONLY);
    // Opening alone does not read the file, so a small query shows whether it can be locked. A
    // failure of another kind is left for the first real statement to report.
    if (sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
            SQLITE_OK ||
        !isLockingFailure(sqlite3_extended_errcode(m_db)))
        return;
    // Where this process may not create the index, nobody it could see is
    // writing: read the file as it stands.
    close();
    // With immutable set, SQLite takes no locks and looks for no changes by others, so this is
    // tried only after the ordinary way has failed.
    open(uriOf(m_path, "?immutable=1"), SQLITE_OPEN_READONLY);
}

Connection::~Connection()
{
    close();
}

void Connection::open(const QByteArray &uri, int flags)
{
    if (sqlite3_open_v2(uri.constData(), &m_db, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle, and that handle holds the message, so the
        // text is copied before close().
        const QString reason =
            m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        close();
        raiseLibraryError(LedgerError::kLibraryUnavailable,
                          QCoreApplication::translate("ledger", "无法打开摘要库 %1"), m_path,
                          QCoreApplication::translate("ledger", "请检查您是否有权限读取这个文件"),
                          reason);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
}

void Connection::close() noexcept
{
    // sqlite3_close() refuses while statements are not finalized, so they go first. A null handle
    // is accepted, and clearing m_db makes a second call harmless: a failed open closes here, and
    // the constructor's handler then closes again.
    m_statements.clear();
    sqlite3_close(m_db);
    m_db = nullptr;
}

void Connection::createFile(const QString &path)
{
    // O_EXCL makes the test and the creation one step, so only one of two processes gets the file.
    // It stays empty, which SQLite takes for an empty database.
    const int file = ::open(os::fileNameToBytes(path).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) {
        if (errno == EEXIST)
            raiseLibraryExists(path);
        raiseLibraryError(
            LedgerError::kLibraryUnavailable,
            QCoreApplication::translate("ledger", "无法新建摘要库 %1"), path,
            QCoreApplication::translate("ledger", "请检查文件夹是否存在以及您是否有权限在其中写入"),
            systemError(errno));
    }
    ::close(file);
}

bool Connection::isWritable(const QString &path)
{
    const QByteArray folder = os::fileNameToBytes(QFileInfo(path).path());
    return access(os::fileNameToBytes(path).constData(), W_OK) == 0 &&
           access(folder.constData(), W_OK) == 0;
}

void Connection::execute(const QString &sql)
{
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raise();
}

// The same SQL gives the same Statement, so a caller must be done with its rows before that SQL is
// prepared again. The reference stays good until close(), since adding to the map does not move
// the statements.
Statement &Connection::prepare(QByteArrayView sql)
{
    auto found = m_statements.find(sql);
    if (found == m_statements.end())
        found = m_statements
                    .emplace(sql.toByteArray(), std::make_unique<Statement>(*this, m_db, sql))
                    .first;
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

void Connection::raiseReadOnly() const
{
    raiseLibraryReadOnly(m_path);
}

void Connection::raise() const
{
    // A full disk and a failing device are the user's to fix: say so, and
    // that nothing was changed; SQLite's own words go to the details.
    const int code = sqlite3_extended_errcode(m_db);
    const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    // Tested before the switch: a write that fails for lack of space can come as SQLITE_IOERR, and
    // the general message for that code would hide the cause.
    if (isFullDisk(code, sqlite3_system_errno(m_db)))
        raiseLibraryError(LedgerError::kDatabaseFailure,
                          QCoreApplication::translate(
                              "ledger", "磁盘已满或超出了文件大小的限制，摘要库 %1 没有改动"),
                          m_path, QCoreApplication::translate("ledger", "请腾出磁盘空间后重试"),
                          reason);
    switch (code & 0xff) {  // the primary code of an extended one
        case SQLITE_IOERR:
            raiseLibraryError(
                LedgerError::kDatabaseFailure,
                QCoreApplication::translate("ledger", "读写摘要库 %1 时出错，摘要库没有改动"),
                m_path, QCoreApplication::translate("ledger", "请检查磁盘或网络共享后重试"),
                reason);
        case SQLITE_READONLY:
            raiseReadOnly();
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            raiseLibraryError(LedgerError::kDatabaseFailure,
                              QCoreApplication::translate("ledger", "摘要库 %1 正被其他程序占用"),
                              m_path, QCoreApplication::translate("ledger", "请稍后重试"), reason);
        case SQLITE_NOTADB:
            raiseNotALibrary(m_path, reason);
        case SQLITE_CORRUPT:
            raiseLibraryError(LedgerError::kDatabaseFailure,
                              QCoreApplication::translate("ledger", "摘要库文件 %1 已损坏"), m_path,
                              QCoreApplication::translate("ledger", "请从备份恢复摘要库"), reason);
        default:
            raiseLibraryFailure(m_path, reason);
    }
}

Statement::Statement(Connection &connection, sqlite3 *db, QByteArrayView sql)
    : m_connection(connection)
{
    if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_statement, nullptr) != SQLITE_OK)
        m_connection.raise();
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

Statement &Statement::bind(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are destroyed when this method returns,
    // before the statement runs.
    if (sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        m_connection.raise();
    return *this;
}

Statement &Statement::bind(int index, qint64 number)
{
    if (sqlite3_bind_int64(m_statement, index, number) != SQLITE_OK)
        m_connection.raise();
    return *this;
}

bool Statement::next()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    m_connection.raise();
}

void Statement::run()
{
    while (next()) {
    }
    // A step that raises skips this reset; prepare() makes up for it when the SQL is used again.
    reset();
}

bool Statement::hasRow()
{
    const bool found = next();
    reset();
    return found;
}

void Statement::reset()
{
    sqlite3_reset(m_statement);
    // A reset alone keeps the bound values, which would then leak into the next use.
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
    // The text is fetched before its length, because fetching it may convert the value and the
    // length must be that of the result. The pointer lasts until the next step or reset; a NULL
    // column gives a null pointer and length 0.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    *bytes = sqlite3_column_bytes(m_statement, column);
    return data;
}

WriteTransaction::WriteTransaction(Connection &connection, Durability durability)
    : m_connection(connection), m_durability(durability)
{
    if (m_connection.isReadOnly())
        m_connection.raiseReadOnly();
    // Set before BEGIN, because SQLite does not change the sync level inside a transaction.
    m_connection.setDurability(durability);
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
    m_connection.prepare("COMMIT").run();
    // Cleared only once COMMIT has succeeded: if it raises, the destructor still rolls back and
    // the write lock is not left held.
    m_open = false;
    if (m_durability == Durability::Full)
        ++m_connection.m_dataCommits;
}

ReadTransaction::ReadTransaction(Connection &connection) : m_connection(connection)
{
    // A plain BEGIN takes no lock yet: the first read fixes the state that the later ones see,
    // until the destructor ends the transaction.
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

}  // namespace nivlo::ledger::storage::sqlite
