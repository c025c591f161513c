// SPDX-License-Identifier: Apache-2.0
#include "tests/ledger/LibraryFixture.h"

#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/service/DataService.h"
#include "nivlo/ledger/service/ExplanationFields.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/Migrations.h"
#include "nivlo/ledger/storage/sqlite/SqliteStorage.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"

#include <QFile>
#include <QProcess>
#include <QUuid>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace nivlo::testing {

using namespace nivlo::ledger;
using namespace nivlo::ledger::props;
using namespace nivlo::ledger::service;
using namespace nivlo::ledger::storage;

// Gives each library test a fresh library on the back end its parameter names, with helpers that
// reach past the storage to SQL, the server or the file. SetUp chooses the location and creates
// the library there; m_location, m_props and m_schema carry that choice to the other methods, and
// TearDown closes the libraries before it drops the schema. Each helper that runs SQL opens a
// connection of its own. recreateAtVersion wipes that storage and rebuilds it from the migrations
// and the content kept in m_firstContent.
std::vector<std::string> libraryBackends()
{
    return {"sqlite", "postgresql"};
}

void executeOnServer(const QString &url, const QString &sql)
{
    PGconn *connection = PQconnectdb(url.toUtf8().constData());
    ASSERT_EQ(PQstatus(connection), CONNECTION_OK) << PQerrorMessage(connection);
    // libpq prints notices to stderr by default, such as the list of objects that DROP SCHEMA ...
    // CASCADE takes along.
    PQsetNoticeProcessor(
        connection, [](void *, const char *) {}, nullptr);
    PGresult *result = PQexec(connection, sql.toUtf8().constData());
    EXPECT_TRUE(PQresultStatus(result) == PGRES_COMMAND_OK ||
                PQresultStatus(result) == PGRES_TUPLES_OK)
        << PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(connection);
}

QString valueOnServer(const QString &url, const QString &sql)
{
    PGconn *connection = PQconnectdb(url.toUtf8().constData());
    EXPECT_EQ(PQstatus(connection), CONNECTION_OK) << PQerrorMessage(connection);
    PGresult *result = PQexec(connection, sql.toUtf8().constData());
    EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQresultErrorMessage(result);
    // Copied before PQclear frees the result. No row or a failed query gives a null string; an SQL
    // NULL gives an empty one.
    const QString value = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0
                              ? QString::fromUtf8(PQgetvalue(result, 0, 0))
                              : QString();
    PQclear(result);
    PQfinish(connection);
    return value;
}

bool canRestartServer()
{
    return !qEnvironmentVariable("NIVLO_TEST_PG_CTL").isEmpty();
}

void restartServer()
{
    // The variable may hold arguments too: "pg_ctl -D data" becomes pg_ctl -D data restart -w -m
    // fast. With -w the command returns once the server is up again, and fast mode does not wait
    // for clients to leave.
    QStringList command = QProcess::splitCommand(qEnvironmentVariable("NIVLO_TEST_PG_CTL")) +
                          QStringList{QStringLiteral("restart"), QStringLiteral("-w"),
                                      QStringLiteral("-m"), QStringLiteral("fast")};
    QProcess control;
    control.start(command.takeFirst(), command);
    ASSERT_TRUE(control.waitForFinished(60000));
    ASSERT_EQ(control.exitCode(), 0) << control.readAllStandardError().toStdString();
}

bool serverRequired()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

void LibraryTest::SetUp()
{
    if (onServer()) {
        const QString server = qEnvironmentVariable("NIVLO_TEST_PG");
        // The macro returns from SetUp before m_schema is set, which tells TearDown that there is
        // no schema to drop.
        if (server.isEmpty())
            NIVLO_SKIP_WITHOUT_SERVER(
                "no PostgreSQL server for the tests: set NIVLO_TEST_PG to a libpq URL, or run "
                "under tests/ledger/with-postgresql.sh");
        // Id128 writes 32 hex digits without hyphens or braces, so the name needs no quoting in
        // SQL or in the URL, and its 43 characters stay below PostgreSQL's limit of 63 bytes.
        m_schema = QStringLiteral("nivlo_test_") + QUuid::createUuid().toString(QUuid::Id128);
        executeOnServer(server, QStringLiteral("CREATE SCHEMA %1").arg(m_schema));
        // A URL that already has a query goes on with "&", another starts one with "?". The search
        // path lets SQL name tables without the schema. Joined with +, because arg() would take
        // the "%3" of the encoded "=" for a place marker.
        m_location = server + (server.contains(QLatin1Char('?')) ? u'&' : u'?') +
                     QStringLiteral("options=-csearch_path%3D") + m_schema +
                     QStringLiteral("&application_name=") + m_schema;
    } else {
        // Stops a name added to libraryBackends() without a branch here from running as SQLite.
        ASSERT_EQ(GetParam(), "sqlite") << "no such back end";
        ASSERT_TRUE(m_folder.isValid());
        m_location = m_folder.filePath(QStringLiteral("ledger.sqlite"));
    }
    createLibrary(m_location, Opening::NewStandard);
    m_props = PropertyString::build({{PropertyString::kUser, QStringLiteral("wang")},
                                     {PropertyString::kLanguage, QStringLiteral("CHS")},
                                     {PropertyString::kLibrary, m_location}});
    registerDataService(automation::Registry::global());
}

void LibraryTest::TearDown()
{
    // Closed first, so that no session of the storage holds locks that DROP SCHEMA would wait for.
    // On SQLite m_schema is empty and the file goes with the temporary folder.
    closeLibraries();
    if (!m_schema.isEmpty())
        executeOnServer(qEnvironmentVariable("NIVLO_TEST_PG"),
                        QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
}

automation::Variant LibraryTest::call(const QString &component,
                                      const QString &member,
                                      automation::Args args)
{
    return automation::createObject(component)->call(member, std::move(args));
}

void LibraryTest::endServerSessions()
{
    // Sent to the server's plain URL: a session opened with m_location would carry the same
    // application name and end itself. The call waits up to 10000 ms for each session to be gone.
    executeOnServer(qEnvironmentVariable("NIVLO_TEST_PG"),
                    QStringLiteral("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity "
                                   "WHERE application_name = '%1'")
                        .arg(m_schema));
}

void LibraryTest::saveThroughService(const Explanation &explanation, const QString &props)
{
    automation::Variant id(explanation.id), fields(explanationRecord(explanation));
    call(framework::HostNames::kExpUpdate, QStringLiteral("Update"),
         {props, automation::Arg::ref(id), automation::Arg::ref(fields)});
}

void LibraryTest::executeOnLibrary(const QString &sqliteSql, const QString &postgresqlSql)
{
    openLibrary(m_location);
    if (onServer()) {
        executeOnServer(m_location, postgresqlSql);
        return;
    }
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(m_location.toUtf8().constData(), &db), SQLITE_OK);
    // The library's own connection may be writing; this one then retries for up to 5 seconds
    // instead of failing at once as busy.
    sqlite3_busy_timeout(db, 5000);
    char *message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sqliteSql.toUtf8().constData(), nullptr, nullptr, &message),
              SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

namespace {

QString quoted(const QString &text)
{
    // Doubles each quote inside the text, so that it's becomes 'it''s'. replace() changes its
    // string in place, hence the copy.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The statements that fill a library made by the migrations with the content.
QString fillingSql(const LibraryContent &content)
{
    QString sql = QStringLiteral(
        "INSERT INTO system_profile (id, current_year, current_period) VALUES (1, 2026, 1);\n");
    for (const ExplanationGroup &group : content.groups)
        sql += QStringLiteral("INSERT INTO explanation_groups (id, name) VALUES (%1, %2);\n")
                   .arg(group.id)
                   .arg(quoted(group.name));
    for (const Explanation &explanation : content.explanations)
        sql += QStringLiteral("INSERT INTO explanations (id, code, text, group_id, is_collect) "
                              "VALUES (%1, %2, %3, %4, %5);\n")
                   .arg(explanation.id)
                   .arg(quoted(explanation.code), quoted(explanation.text))
                   .arg(explanation.groupId)
                   .arg(explanation.collect);
    return sql;
}

}  // namespace

void LibraryTest::recreateAtVersion(int version)
{
    // Read at the first call only, so that a test going through several versions fills each with
    // the same rows, not with what the version before left. It must come before the library is
    // wiped below.
    if (!m_firstContent)
        m_firstContent = openLibrary(m_location)->content();
    const LibraryContent &content = *m_firstContent;
    closeLibraries();
    if (onServer()) {
        QString sql;
        for (const Migration &migration : migrationsUpTo(QStringLiteral("postgresql"), version))
            sql += migration.sql + u'\n';
        // These rows bring their own ids, which do not advance the identity sequences. If the
        // highest id is 7, the setval below makes the next insert take 8; for an empty table
        // max(id) is null and the sequence stays as it is.
        sql += fillingSql(content);
        // Identity columns go on from the ids taken, as they would have.
        sql += QStringLiteral(
            "SELECT setval(pg_get_serial_sequence('explanations', 'id'), max(id)) "
            "FROM explanations; SELECT setval(pg_get_serial_sequence('explanation_groups', "
            "'id'), max(id)) FROM explanation_groups; "
            "INSERT INTO library_version (id, version) VALUES (1, %1);")
                   .arg(version);
        const QString server = qEnvironmentVariable("NIVLO_TEST_PG");
        executeOnServer(server,
                        QStringLiteral("DROP SCHEMA %1 CASCADE; CREATE SCHEMA %1").arg(m_schema));
        // One transaction, so that a failing statement leaves an empty schema, not a half-filled
        // one. The schema keeps its name, so m_location and m_props stay valid.
        executeOnServer(m_location, QStringLiteral("BEGIN;\n") + sql + QStringLiteral("COMMIT;"));
        return;
    }
    // The side files go too: SQLite could otherwise take an old -wal or -journal for the new
    // file's own.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(m_location + QLatin1String(suffix));
    makeSqliteLibraryAtVersion(m_location, version, content);
}

void makeSqliteLibraryAtVersion(const QString &path, int version, const LibraryContent &content)
{
    QString sql;
    for (const Migration &migration : migrationsUpTo(QStringLiteral("sqlite"), version))
        sql += migration.sql + u'\n';
    // SQLite keeps the version in the file's header, where the PostgreSQL library has a row in
    // library_version.
    sql += fillingSql(content) +
           QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2;")
               .arg(sqlite::SqliteStorage::kApplicationId)
               .arg(version);
    sqlite3 *db = nullptr;
    // Creates a missing file but does not empty an existing one, which is why recreateAtVersion
    // removes it first.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char *message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

void expectRefused(const std::function<void()> &call,
                   qint32 number,
                   const QString &source,
                   const QString &description)
{
    // An exception of another type is not caught here and reaches GoogleTest, which fails the
    // test.
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const automation::Error &error) {
        EXPECT_EQ(error.number(), number) << error.what();
        EXPECT_EQ(error.source(), source);
        EXPECT_EQ(error.description(), description) << error.description().toStdString();
    }
}

}  // namespace nivlo::testing
