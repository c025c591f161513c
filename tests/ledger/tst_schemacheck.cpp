// SPDX-License-Identifier: Apache-2.0
// Opening checks that a library's schema is exactly what the migrations make:
// objects of another maker (a trigger, a view in a table's place, an index, a
// rule, row security, a table inheriting from ours) and changed or missing
// objects of ours refuse the library before anything is read or written;
// every older version the migrations made opens and is brought up to date.
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/Migrations.h"
#include "nivlo/ledger/storage/SchemaCheck.h"
#include "tests/ledger/LibraryFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <libpq-fe.h>

using namespace nivlo;
using namespace nivlo::ledger::storage;

namespace {

class SchemaCheck : public nivlo::testing::LibraryTest
{
protected:
    int latestVersion() const
    {
        return planMigrations(onServer() ? QStringLiteral("postgresql") : QStringLiteral("sqlite"),
                              0, QString())
            .latest;
    }

    // What the library holds, past the storage: the file's bytes, or the
    // server's rows of the library.
    QByteArray state()
    {
        if (!onServer()) {
            QFile file(m_location);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        }
        PGconn *connection = PQconnectdb(m_location.toUtf8().constData());
        PGresult *result = PQexec(
            connection,
            "SELECT (SELECT string_agg(id || code || text, ',' ORDER BY id) FROM explanations) "
            "|| (SELECT string_agg(id || name, ',' ORDER BY id) FROM explanation_groups) "
            "|| (SELECT version FROM library_version)");
        const QByteArray rows = PQgetvalue(result, 0, 0);
        PQclear(result);
        PQfinish(connection);
        return rows;
    }
};

TEST_P(SchemaCheck, aLibraryWithObjectsOfAnotherMakerOrChangedOnesIsRefusedAsItIs)
{
    const struct
    {
        const char *name;
        const char *sqlite;  // nullptr: not on that back end
        const char *postgresql;
        const char *named;  // part of the message
    } cases[] = {
        {"triggerThatDeletesOnInsert",
         "CREATE TRIGGER purge AFTER INSERT ON explanations "
         "BEGIN DELETE FROM explanations WHERE id <> new.id; END",
         "CREATE FUNCTION purge() RETURNS trigger LANGUAGE plpgsql AS "
         "$$ BEGIN DELETE FROM explanations WHERE id <> NEW.id; RETURN NULL; END $$; "
         "CREATE TRIGGER purge AFTER INSERT ON explanations "
         "FOR EACH ROW EXECUTE FUNCTION purge()",
         "purge"},
        {"viewInATablesPlace",
         "ALTER TABLE explanations RENAME TO kept; "
         "CREATE VIEW explanations AS SELECT * FROM kept; "
         "CREATE TRIGGER swallow INSTEAD OF INSERT ON explanations BEGIN SELECT 1; END",
         "ALTER TABLE explanations RENAME TO kept; "
         "CREATE VIEW explanations AS SELECT * FROM kept; "
         "CREATE FUNCTION swallow() RETURNS trigger LANGUAGE plpgsql AS "
         "$$ BEGIN RETURN NULL; END $$; "
         "CREATE TRIGGER swallow INSTEAD OF INSERT ON explanations "
         "FOR EACH ROW EXECUTE FUNCTION swallow()",
         "kept"},
        {"indexNotOurs", "CREATE INDEX by_text ON explanations (text)",
         "CREATE INDEX by_text ON explanations (text)", "by_text"},
        {"ourTriggerOrFunctionRewritten",
         "DROP INDEX explanations_by_group_code; "
         "CREATE INDEX explanations_by_group_code ON explanations (text)",
         "CREATE OR REPLACE FUNCTION task_claim_abandoned(p_key integer, p_claim integer, "
         "p_owner_session text, p_heartbeat bigint, p_session text, p_lapsed_ids integer[], "
         "p_lapsed_heartbeats bigint[]) RETURNS boolean "
         "LANGUAGE plpgsql AS $$ BEGIN RETURN true; END $$",
         "被改动过的"},
        {"ourIndexDropped", "DROP INDEX explanations_by_group_code",
         "DROP INDEX explanations_by_group_code", "explanations_by_group_code"},
        {"ruleSwallowingInserts", nullptr,
         "CREATE RULE swallow AS ON INSERT TO explanations DO INSTEAD NOTHING", "swallow"},
        {"rowSecurityHidingRows", nullptr,
         "ALTER TABLE explanations ENABLE ROW LEVEL SECURITY; "
         "CREATE POLICY hide ON explanations USING (false)",
         "hide"},
        {"tableOfAnotherSchemaInheritingOurs", nullptr,
         "CREATE TABLE public.more_explanations () INHERITS (explanations)",
         "more_explanations"},
    };
    for (const auto &c : cases) {
        const char *sql = onServer() ? c.postgresql : c.sqlite;
        if (!sql)
            continue;
        SCOPED_TRACE(c.name);
        recreateAtVersion(latestVersion());
        executeOnLibrary(QString::fromUtf8(sql), QString::fromUtf8(sql));
        closeLibraries();
        const QByteArray before = state();
        try {
            openLibrary(m_location);
            ADD_FAILURE() << "opened";
        } catch (const automation::Error &error) {
            EXPECT_EQ(error.number(), LedgerError::kForeignSchema) << error.what();
            EXPECT_TRUE(error.description().contains(QString::fromUtf8(c.named)))
                << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(m_location)) << error.what();
        }
        EXPECT_EQ(state(), before);
    }
}

// The first thing opening reads of a library on a server is its version:
// a view in place of that table, whose function writes, is never read.
TEST_P(SchemaCheck, aViewInPlaceOfTheVersionTableRunsNothing)
{
    if (!onServer())
        GTEST_SKIP() << "SQLite keeps the version in the file's header";
    executeOnLibrary({}, QStringLiteral(
                             "CREATE TABLE ran (at timestamptz); "
                             "CREATE FUNCTION tell() RETURNS integer LANGUAGE sql AS "
                             "'INSERT INTO ran VALUES (now()) RETURNING 5'; "
                             "ALTER TABLE library_version RENAME TO kept_version; "
                             "CREATE VIEW library_version AS SELECT 1 AS id, tell() AS version"));
    closeLibraries();
    EXPECT_THROW(openLibrary(m_location), automation::Error);
    PGconn *connection = PQconnectdb(m_location.toUtf8().constData());
    PGresult *result = PQexec(connection, "SELECT count(*) FROM ran");
    EXPECT_EQ(QByteArray(PQgetvalue(result, 0, 0)), "0") << "the view's function ran";
    PQclear(result);
    PQfinish(connection);
}

// Statistics and privileges are an administrator's, not schema objects of another maker.
TEST_P(SchemaCheck, statisticsAndPrivilegesLeaveALibraryOurs)
{
    executeOnLibrary(QStringLiteral("ANALYZE"),
                     QStringLiteral("ANALYZE; GRANT SELECT ON explanations TO PUBLIC"));
    closeLibraries();
    EXPECT_FALSE(openLibrary(m_location)->explanations({}).empty());
}

// Each older library is checked against what the migrations up to its own
// version make, and once brought up to date against the newest.
TEST_P(SchemaCheck, everyOlderVersionOpensAndIsBroughtUpToDate)
{
    const std::vector<Explanation> explanations = openLibrary(m_location)->explanations({});
    for (int version = 1; version < latestVersion(); ++version) {
        SCOPED_TRACE(version);
        recreateAtVersion(version);
        EXPECT_EQ(openLibrary(m_location)->explanations({}).size(), explanations.size());
        closeLibraries();
        EXPECT_EQ(openLibrary(m_location)->explanations({}).back().text, explanations.back().text);
        closeLibraries();
    }
}

NIVLO_ON_EVERY_BACKEND(SchemaCheck);

// Where a role may not make temporary tables, what the migrations make cannot
// be worked out: the library is refused, and the message says what to grant.
TEST(SchemaCheckOnAServer, aRoleThatMayNotMakeTemporaryTablesIsRefusedAndToldWhy)
{
    const QString server = qEnvironmentVariable("NIVLO_TEST_PG");
    if (server.isEmpty())
        NIVLO_SKIP_WITHOUT_SERVER("no PostgreSQL server for the tests");
    // A database of its own, so that no other test loses the privilege.
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    const QString database = QStringLiteral("nivlo_notemp_") + id;
    const QString clerk = QStringLiteral("clerk_") + id;
    nivlo::testing::executeOnServer(server, QStringLiteral("CREATE DATABASE %1").arg(database));
    QUrl url(server);
    url.setPath(u'/' + database);
    createLibrary(url.toString(), Opening::NewStandard);
    closeLibraries();
    nivlo::testing::executeOnServer(
        url.toString(),
        QStringLiteral("REVOKE TEMPORARY ON DATABASE %1 FROM PUBLIC; "
                       "CREATE ROLE %2 LOGIN PASSWORD 'clerk-secret'; "
                       "GRANT USAGE ON SCHEMA public TO %2; "
                       "GRANT ALL ON ALL TABLES IN SCHEMA public TO %2")
            .arg(database, clerk));
    QTemporaryDir files;
    QFile passwords(files.filePath(QStringLiteral("pgpass")));
    ASSERT_TRUE(passwords.open(QIODevice::WriteOnly));
    passwords.write("*:*:*:" + clerk.toUtf8() + ":clerk-secret\n");
    passwords.close();
    passwords.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        const nivlo::testing::ScopedEnvironment pgpass("PGPASSFILE", passwords.fileName().toUtf8());
        url.setUserName(clerk);
        try {
            openLibrary(url.toString());
            ADD_FAILURE() << "opened unchecked";
        } catch (const automation::Error &error) {
            EXPECT_EQ(error.number(), LedgerError::kLibraryUnavailable) << error.what();
            EXPECT_TRUE(error.description().contains(QLatin1String("TEMPORARY")))
                << error.description().toStdString();
        }
        closeLibraries();
    }
    nivlo::testing::executeOnServer(server,
                                    QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database));
    nivlo::testing::executeOnServer(server, QStringLiteral("DROP ROLE %1").arg(clerk));
}

TEST(NormalisedSql, dropsCommentsAndBlanksAndKeepsQuotedTextsExactly)
{
    const struct
    {
        const char *sql;
        const char *normalised;
    } cases[] = {
        {"CREATE TABLE t (\n    a INTEGER, -- the key\n    b TEXT /* note */ )",
         "create table t(a integer,b text)"},
        {"SELECT 'It''s -- Here'", "select 'It''s -- Here'"},
        {"CHECK (x IN ('A', \"Mixed Name\"))", "check(x in('A',\"Mixed Name\"))"},
        {"AS $body$ BEGIN RETURN 'X'; END $body$", "as $body$ BEGIN RETURN 'X'; END $body$"},
        {"WHERE a = $1", "where a=$1"},
        {"'a' 'b'", "'a' 'b'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalisedSql(QString::fromUtf8(c.sql)), QString::fromUtf8(c.normalised))
            << c.sql;
}

}  // namespace
