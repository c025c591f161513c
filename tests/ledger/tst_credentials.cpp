// SPDX-License-Identifier: Apache-2.0
// Credentials of a library on a server: never in its address, where the
// property string, the command line and the messages would show them; only
// in libpq's own files and environment.
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "tests/ledger/LibraryFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <QFile>
#include <QUrl>
#include <QUuid>

using namespace nivlo;
using namespace nivlo::ledger::storage;
using nivlo::testing::ScopedEnvironment;

namespace {

// The description of the error that opening the library raises.
QString openingError(const QString &location)
{
    try {
        openLibrary(location);
    } catch (const automation::Error &error) {
        EXPECT_EQ(error.number(), LedgerError::kLibraryUnavailable) << error.what();
        return error.description();
    }
    ADD_FAILURE() << "opened " << location.toStdString();
    return QString();
}

TEST(LibraryAddress, aSecretInTheAddressIsRefusedAsLibpqWouldReadItAndNeverQuoted)
{
    const QString refusal =
        QStringLiteral("摘要库的地址中不能含有密码，请把密码写在数据库客户端自己的配置中");
    const QStringList withSecrets = {
        QStringLiteral("postgresql://wang:secret@server/ledger"),
        QStringLiteral("postgresql://:secret@server/ledger"),
        QStringLiteral("postgresql://wang:secret@server1,server2:5433/ledger"),
        QStringLiteral("postgresql://server/ledger?password=secret"),
        QStringLiteral("postgresql://server/ledger?pass%77ord=secret"),
        QStringLiteral("postgres://server/ledger?sslpassword=secret"),
        // libpq reads a dbname that is a connection string as one.
        QStringLiteral("host=server dbname='postgresql://wang:secret@server/ledger'"),
        QStringLiteral("postgresql://server/?dbname=postgres%3A%2F%2Fwang%3Asecret%40h%2Fdb"),
    };
    for (const QString &location : withSecrets) {
        EXPECT_TRUE(carriesPassword(location)) << location.toStdString();
        EXPECT_EQ(openingError(location), refusal) << location.toStdString();
    }
    // Addresses libpq cannot read: refused without a word of them.
    for (const QString &location : {QStringLiteral("postgresql://wang:secret@server/ledger?x y=1"),
                                    QStringLiteral("POSTGRESQL://wang:secret@server/ledger")})
        EXPECT_EQ(openingError(location), QStringLiteral("摘要库的地址不是有效的数据库连接地址"))
            << location.toStdString();
    for (const QString &location :
         {QStringLiteral("postgresql://wang@server/ledger"),
          QStringLiteral("postgresql://server/ledger?passfile=/home/wang/.pgpass"),
          QStringLiteral("postgresql://?service=office"), QStringLiteral("/tmp/secret.sqlite")})
        EXPECT_FALSE(carriesPassword(location)) << location.toStdString();
}

// A clerk of the office with a password, on the tests' server.
class ServerCredentials : public nivlo::testing::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openLibrary(m_location);  // created by the tests' user, used by the clerk
        m_clerk = QStringLiteral("clerk_") + QUuid::createUuid().toString(QUuid::Id128);
        QUrl url(m_location);
        url.setUserName(m_clerk);
        m_clerkLocation = url.toString();
        nivlo::testing::executeOnServer(
            m_location, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'clerk-secret'; "
                                       "GRANT USAGE ON SCHEMA %2 TO %1; "
                                       "GRANT ALL ON ALL TABLES IN SCHEMA %2 TO %1; "
                                       "GRANT ALL ON ALL SEQUENCES IN SCHEMA %2 TO %1")
                            .arg(m_clerk, schema()));
    }
    void TearDown() override
    {
        closeLibraries();
        if (!m_clerk.isEmpty())
            nivlo::testing::executeOnServer(
                qEnvironmentVariable("NIVLO_TEST_PG"),
                QStringLiteral("DROP OWNED BY %1; DROP ROLE %1").arg(m_clerk));
        LibraryTest::TearDown();
    }

    // A file of the test's folder with that text, readable by its owner only.
    QByteArray privateFile(const QString &name, const QByteArray &text)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path.toUtf8();
    }

    QString m_clerk;
    QString m_clerkLocation;
    QTemporaryDir m_files;
};

TEST_P(ServerCredentials, thePasswordComesFromLibpqsOwnFiles)
{
    const ScopedEnvironment noPassword("PGPASSWORD", std::nullopt);
    const ScopedEnvironment noServices("PGSERVICEFILE", privateFile("none.conf", ""));
    {
        const ScopedEnvironment noPasswords("PGPASSFILE", privateFile("none.pgpass", ""));
        try {
            openLibrary(m_clerkLocation);
            GTEST_SKIP() << "the server asks the clerk for no password";
        } catch (const automation::Error &) {
        }
    }
    {
        const ScopedEnvironment passwords(
            "PGPASSFILE", privateFile("pgpass", "*:*:*:" + m_clerk.toUtf8() + ":clerk-secret\n"));
        EXPECT_FALSE(openLibrary(m_clerkLocation)->groups().empty());
        closeLibraries();
    }
    {
        const ScopedEnvironment services(
            "PGSERVICEFILE", privateFile("services.conf", "[office]\npassword=clerk-secret\n"));
        EXPECT_FALSE(
            openLibrary(m_clerkLocation + QStringLiteral("&service=office"))->groups().empty());
        closeLibraries();
    }
    const ScopedEnvironment wrong(
        "PGPASSFILE", privateFile("wrong.pgpass", "*:*:*:" + m_clerk.toUtf8() + ":wrong-secret\n"));
    const QString refusal = openingError(m_clerkLocation);
    EXPECT_TRUE(refusal.contains(m_clerk)) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(QStringLiteral("secret"))) << refusal.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Server,
                         ServerCredentials,
                         ::testing::Values(std::string("postgresql")),
                         [](const auto &info) { return info.param; });

}  // namespace
