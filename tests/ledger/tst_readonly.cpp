// SPDX-License-Identifier: Apache-2.0
// A library on a server that the user may only read: a role with SELECT
// only, and a session the server keeps read-only (as on a standby). Opening
// writes nothing, listing works, and every write, the claim of a save first,
// is refused as a read-only library's with nothing changed.
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/storage/ProcessIdentity.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordFields.h"
#include "tests/ledger/LibraryFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

using namespace nivlo;
using namespace nivlo::ledger::storage;
using nivlo::testing::ScopedEnvironment;

namespace {

// One library seen through two locations that may only read: asReader() changes the user,
// inReadOnlySessions() keeps the user and changes the session. Each takes a different path to a
// refusal in the server, and the test expects the same error from both.
class ReadOnlyServer : public nivlo::testing::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A skip in the base SetUp returns from that function only; without this check the code
        // below would go on to create a role.
        if (IsSkipped())
            return;
        // Roles belong to the whole server, not to one schema, so each test needs a name of its
        // own. Id128 gives 32 hex digits without braces or hyphens, so the name can stand unquoted
        // in SQL, and its 39 characters stay below PostgreSQL's limit of 63.
        m_reader = QStringLiteral("reader_") + QUuid::createUuid().toString(QUuid::Id128);
        // GRANT ON ALL TABLES covers the tables that exist at that moment, so the library must
        // have been made by now.
        nivlo::testing::executeOnServer(
            m_location, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'reader-secret'; "
                                       "GRANT USAGE ON SCHEMA %2 TO %1; "
                                       "GRANT SELECT ON ALL TABLES IN SCHEMA %2 TO %1")
                            .arg(m_reader, schema()));
        const QString passwords = m_files.filePath(QStringLiteral("pgpass"));
        QFile file(passwords);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Any host, port and database, but this user alone, so sessions of other users do not pick
        // up this password.
        file.write("*:*:*:" + m_reader.toUtf8() + ":reader-secret\n");
        // On Unix, libpq ignores a password file that group or others can access.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        m_passwords.emplace("PGPASSFILE", passwords.toUtf8());
    }

    void TearDown() override
    {
        closeLibraries();
        // The name is still empty when SetUp returned early, and then there is no role to drop.
        // DROP OWNED takes back the grants first, because PostgreSQL refuses to drop a role that
        // still has privileges. It works on the connected database, so NIVLO_TEST_PG must name the
        // one that holds the library.
        if (!m_reader.isEmpty())
            nivlo::testing::executeOnServer(
                qEnvironmentVariable("NIVLO_TEST_PG"),
                QStringLiteral("DROP OWNED BY %1; DROP ROLE %1").arg(m_reader));
        LibraryTest::TearDown();
    }

    // The library as the role that may only select sees it.
    QString asReader() const
    {
        // Only the user changes; the rest of the URL stays, so it leads to the same library. The
        // password comes from the file that SetUp wrote.
        QUrl url(m_location);
        url.setUserName(m_reader);
        return url.toString();
    }

    // The library in sessions that the server keeps read-only.
    QString inReadOnlySessions() const
    {
        // Adds " -cdefault_transaction_read_only=on", percent-encoded, to the end of the parameter
        // before application_name. If the location had no "&application_name=", nothing would be
        // replaced and the sessions could write.
        return QString(m_location).replace(
            QStringLiteral("&application_name="),
            QStringLiteral("%20-cdefault_transaction_read_only%3Don&application_name="));
    }

    QString m_reader;
    QTemporaryDir m_files;
    // Optional, so that the variable is set only once the role and its password file exist.
    std::optional<ScopedEnvironment> m_passwords;
};

TEST_P(ReadOnlyServer, listsAndRefusesEveryWriteAsReadOnly)
{
    // Flattens explanations and group names into one list in listing order, so a single comparison
    // notices a changed text, an added group or a new order.
    const auto texts = [](const StoragePtr &library) {
        QStringList all;
        for (const Explanation &explanation : library->explanations({}))
            all.append(explanation.code + u' ' + explanation.text);
        for (const ExplanationGroup &group : library->groups())
            all.append(group.name);
        return all;
    };
    const QStringList before = texts(openLibrary(m_location));
    const Explanation first = openLibrary(m_location)->explanations({}).front();
    for (const QString &location : {asReader(), inReadOnlySessions()}) {
        SCOPED_TRACE(location.toStdString());
        const StoragePtr library = openLibrary(location);
        EXPECT_EQ(texts(library), before);
        EXPECT_TRUE(library->claims().empty());

        // Passes only if the write throws an automation::Error with the read-only number. The
        // message must name the location the user opened and must not show the SQL that failed.
        const auto expectReadOnly = [&](const std::function<void()> &write) {
            try {
                write();
                ADD_FAILURE() << "the write was not refused";
            } catch (const automation::Error &error) {
                EXPECT_EQ(error.number(), LedgerError::kLibraryReadOnly) << error.what();
                EXPECT_TRUE(error.description().contains(location)) << error.what();
                EXPECT_FALSE(error.description().contains(QLatin1String("INSERT")));
            }
        };
        expectReadOnly([&] {
            library->claimTask({QStringLiteral("Gl0704"), QStringLiteral("li"),
                                QStringLiteral("PC-1"), QStringLiteral("a-login"),
                                ProcessIdentity{}, 2026, 12, 90});
        });
        // A copy of an existing row with another text: had the update gone through, the comparison
        // at the end would find it.
        Explanation changed = first;
        changed.text = QStringLiteral("改过的摘要");
        expectReadOnly([&] { library->updateExplanation(changed); });
        expectReadOnly([&] { library->createGroup(QStringLiteral("新类别")); });
        closeLibraries();
    }
    // Read through the writable location again, so the result does not depend on what the refused
    // sessions see.
    EXPECT_EQ(texts(openLibrary(m_location)), before);
}

// Roles and read-only sessions are the server's, so SQLite has no part in this suite. The lambda
// makes the parameter the last part of the test's name.
INSTANTIATE_TEST_SUITE_P(Server,
                         ReadOnlyServer,
                         ::testing::Values(std::string("postgresql")),
                         [](const auto &info) { return info.param; });

}  // namespace
