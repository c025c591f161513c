// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

// The least a program needs to read or write a library file: SQLite's own
// C interface, every failure fatal. The floor programs are made of it.
namespace nivlo::bench::floors {

[[noreturn]] inline void fail(sqlite3 *db, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", what, db ? sqlite3_errmsg(db) : "out of memory");
    std::exit(3);
}

class Database
{
public:
    Database(const char *path, int flags)
    {
        if (sqlite3_open_v2(path, &m_db, flags, nullptr) != SQLITE_OK)
            fail(m_db, path);
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    sqlite3 *handle() const { return m_db; }
    void execute(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(m_db, sql);
    }

private:
    sqlite3 *m_db = nullptr;
};

class Statement
{
public:
    Statement(const Database &db, const char *sql) : m_db(db.handle())
    {
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr) !=
            SQLITE_OK)
            fail(m_db, sql);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Steps to the next row; false when there is none.
    bool next()
    {
        const int result = sqlite3_step(m_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            fail(m_db, sqlite3_sql(m_statement));
        return result == SQLITE_ROW;
    }
    // Runs a statement that returns no rows, ready to be bound and run again.
    void run()
    {
        next();
        sqlite3_reset(m_statement);
    }
    std::string_view text(int column) const
    {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return {bytes ? bytes : "", std::size_t(sqlite3_column_bytes(m_statement, column))};
    }
    sqlite3_int64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    void bind(int parameter, std::string_view text)
    {
        sqlite3_bind_text(m_statement, parameter, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int parameter, sqlite3_int64 value)
    {
        sqlite3_bind_int64(m_statement, parameter, value);
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

}  // namespace nivlo::bench::floors
