// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/LibraryChanges.h"
#include "nivlo/ledger/storage/Records.h"
#include "nivlo/automation/Error.h"
#include "nivlo/automation/Object.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace nivlo::testing {

using ledger::storage::Explanation;

// A fresh library for each test (the standard one, open in this process), on
// each back end the suite runs on: the
// parameter names the back end. "sqlite" is a file in a temporary folder;
// "postgresql" is a schema of its own in the database that NIVLO_TEST_PG
// names (a libpq URL), and its tests are skipped when that is not set (failed
// under CI=true); its sessions carry the schema's name as their application
// name.
class LibraryTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The library's location and a property string that names it.
    QString m_location;
    QString m_props;

    // Creates the component by name and calls the member late-bound.
    automation::Variant call(const QString &component,
                             const QString &member,
                             automation::Args args);

    // Runs SQL of the test's back end on the library, past the storage (the
    // library is created first).
    void executeOnLibrary(const QString &sqliteSql, const QString &postgresqlSql);

    bool onServer() const { return GetParam() == "postgresql"; }
    // The library's schema on the server.
    const QString &schema() const { return m_schema; }

    // Replaces the library with one of that version, as the program of that
    // time left it: made by the migrations up to the version, holding the
    // groups and explanations that the library held at the first call. Every
    // library of the process is closed.
    void recreateAtVersion(int version);

    // Ends the library's sessions on the server, as a dropped connection would.
    void endServerSessions();

    // Saves the explanation through the data service ("VoucherExpUpdate.Update")
    // with the login of that property string.
    void saveThroughService(const Explanation &explanation, const QString &props);

private:
    QTemporaryDir m_folder;
    QString m_schema;
    std::optional<ledger::storage::LibraryContent> m_firstContent;
};

// Makes a library file of that older version at the path, as the program of
// that time left it: made by the migrations up to the version, holding the
// groups and explanations of the content.
void makeSqliteLibraryAtVersion(const QString &path,
                                int version,
                                const ledger::storage::LibraryContent &content);

// The back ends of the suite.
std::vector<std::string> libraryBackends();

// Runs the call, which must fail with that number, source and description.
void expectRefused(const std::function<void()> &call,
                   qint32 number,
                   const QString &source,
                   const QString &description);

// Runs SQL on a PostgreSQL database with a session of its own.
void executeOnServer(const QString &url, const QString &sql);
// The first value of the first row that a query gives there.
QString valueOnServer(const QString &url, const QString &sql);

// Whether the tests' server can be restarted (NIVLO_TEST_PG_CTL is set), and
// the restart itself: every session of the server ends, its data stays.
bool canRestartServer();
void restartServer();

// Whether the run must have its PostgreSQL server: CI=true, where a test that
// would be skipped for want of one fails instead, so that a run can never
// pass with the server's tests unrun.
bool serverRequired();

}  // namespace nivlo::testing

// Skips the test for want of a PostgreSQL server, or fails it where the run
// requires one.
#define NIVLO_SKIP_WITHOUT_SERVER(reason)                                              \
    do {                                                                               \
        if (nivlo::testing::serverRequired())                                          \
            GTEST_FAIL() << (reason) << "; CI=true needs the PostgreSQL tests to run"; \
        else                                                                           \
            GTEST_SKIP() << (reason);                                                  \
    } while (false)

#define NIVLO_ON_EVERY_BACKEND(Suite)                                                \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                        \
                             ::testing::ValuesIn(nivlo::testing::libraryBackends()), \
                             [](const auto &info) { return info.param; })
