// SPDX-License-Identifier: Apache-2.0
// Where a library comes from: only createLibrary makes one, on every back
// end; opening a location that holds none creates nothing there.
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "tests/ledger/LibraryFixture.h"

#include <QFile>
#include <QUuid>

#include <libpq-fe.h>

#include <array>
#include <functional>

using namespace nivlo;
using namespace nivlo::ledger::storage;

namespace {

// Gives each test a location that can be reached but holds no library: a file name not yet used
// beside the base fixture's library, or a new empty schema on the server. The tests open or create
// there, then look at the error raised, at the place itself or at what the library contains.
// Closing the libraries between steps makes the next call start from what is stored.
class NewLibraries : public nivlo::testing::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before the location is used.
        if (IsSkipped())
            return;
        if (!onServer()) {
            m_empty = QString(m_location)
                          .replace(QStringLiteral("ledger.sqlite"), QStringLiteral("new.sqlite"));
            return;
        }
        // Id128 gives 32 hex digits without braces or hyphens, so the name needs no quotes in SQL,
        // and its 44 characters stay below PostgreSQL's usual limit of 63 bytes.
        m_emptySchema = QStringLiteral("nivlo_empty_") + QUuid::createUuid().toString(QUuid::Id128);
        nivlo::testing::executeOnServer(m_location,
                                        QStringLiteral("CREATE SCHEMA %1").arg(m_emptySchema));
        m_empty = QString(m_location).replace(schema(), m_emptySchema);
    }

    void TearDown() override
    {
        // Libraries are closed first because DROP SCHEMA would wait for locks held by another open
        // connection. The schema name stays empty for a file or after a skip, and then nothing is
        // dropped.
        closeLibraries();
        if (!m_emptySchema.isEmpty())
            nivlo::testing::executeOnServer(
                qEnvironmentVariable("NIVLO_TEST_PG"),
                QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_emptySchema));
        LibraryTest::TearDown();
    }

    // Whether anything of a library is at the empty location.
    bool anythingThere()
    {
        if (!onServer())
            return QFile::exists(m_empty);
        PGconn *connection = PQconnectdb(m_location.toUtf8().constData());
        // SetUp has already made the schema, so only tables in it count as a library. The count
        // comes back as one row even when it is zero, and as text because the result format is 0.
        PGresult *tables = PQexecParams(
            connection, "SELECT count(*) FROM pg_tables WHERE schemaname = $1", 1, nullptr,
            std::array<const char *, 1>{m_emptySchema.toUtf8().constData()}.data(), nullptr,
            nullptr, 0);
        const bool found = QByteArray(PQgetvalue(tables, 0, 0)) != "0";
        PQclear(tables);
        PQfinish(connection);
        return found;
    }

    QString m_empty;
    QString m_emptySchema;
};

// Returns 0 if the call raises nothing, so a missing error shows up as a wrong number. The message
// must also name the location, by its schema prefix or its file name.
qint32 numberRaisedBy(const std::function<void()> &call)
{
    try {
        call();
    } catch (const automation::Error &error) {
        EXPECT_TRUE(error.description().contains(QLatin1String("nivlo_empty_")) ||
                    error.description().contains(QLatin1String("new.sqlite")))
            << error.what();
        return error.number();
    }
    return 0;
}

TEST_P(NewLibraries, onlyCreateLibraryMakesOneAndNeverOverAnother)
{
    EXPECT_EQ(numberRaisedBy([&] { openLibrary(m_empty); }), LedgerError::kNoLibrary);
    EXPECT_FALSE(anythingThere());

    EXPECT_TRUE(createLibrary(m_empty, Opening::NewEmpty)->explanations({}).empty());
    closeLibraries();
    // The refused call asks for the standard contents on purpose: the library reopened below must
    // still be empty, which shows that nothing was added before the error.
    EXPECT_EQ(numberRaisedBy([&] { createLibrary(m_empty, Opening::NewStandard); }),
              LedgerError::kLibraryExists);
    const StoragePtr reopened = openLibrary(m_empty);
    EXPECT_TRUE(reopened->explanations({}).empty());
    EXPECT_TRUE(reopened->groups().empty());
    EXPECT_GT(reopened->systemProfile().year, 2000);
}

// The standard explanations of a new library are in the language asked for,
// in one transaction with the library itself.
TEST_P(NewLibraries, theStandardExplanationsAreInTheLanguageAskedFor)
{
    const StoragePtr library = createLibrary(m_empty, Opening::NewStandard, QStringLiteral("EN"));
    ASSERT_FALSE(library->groups().empty());
    EXPECT_EQ(library->groups().front().name, QStringLiteral("Receipts"));
    const std::vector<Explanation> explanations = library->explanations({});
    EXPECT_TRUE(std::any_of(explanations.begin(), explanations.end(), [](const Explanation &e) {
        return e.code == u"207" && e.text == u"Bank charges";
    }));
}

NIVLO_ON_EVERY_BACKEND(NewLibraries);

}  // namespace
