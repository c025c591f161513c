// SPDX-License-Identifier: Apache-2.0
#include "tests/login/FakeLoginHost.h"

#include <unistd.h>

using namespace nivlo;
using namespace nivlo::testing;
using automation::Error;

namespace {

using LoginProperties = FakeLoginHost;

// Checks the three ways login::MMTS reads the property store: the whole property string, one named
// entry of it, and the login object. Tests change propsString or replace a fake's answer, then
// compare the result with the calls and creations in the log. The whole string and the login
// object pass store errors to the caller, while the named entry falls back to the installation
// language and finally to empty text.
TEST_F(LoginProperties, readsEachPropertyFromAFreshStoreByProcessIdAndName)
{
    EXPECT_EQ(login::MMTS::GetPropsString(), propsString);
    EXPECT_EQ(login::MMTS::GetPropsString(), propsString);

    EXPECT_EQ(log->createdCount(framework::HostNames::kShareProps), 2);
    const auto reads = log->of(QStringLiteral("GetProperty"));
    ASSERT_EQ(reads.size(), 2u);
    for (const RecordedCall &read : reads) {
        ASSERT_EQ(read.argCount(), 2);
        EXPECT_EQ(read.args[0].type(), Variant::Type::Int32);
        EXPECT_EQ(read.args[0].toInt32(), qint32(::getpid()));
        EXPECT_EQ(read.args[1].toString(), QStringLiteral("PropsString"));
        EXPECT_EQ(read.byRef, (std::vector<bool>{true, true}));
    }
    // Different instances show that the second read did not reuse the first store object.
    EXPECT_NE(reads[0].instance, reads[1].instance);
}

TEST_F(LoginProperties, findsTheNamedEntryOfThePropertyString)
{
    struct Row
    {
        const char16_t *props;
        const char16_t *name;
        const char16_t *expected;
    };
    // Entry names match in any case, and a name ends at the first "=". So "User=Language=EN" is an
    // entry User with the value "Language=EN", and the search goes on to the next entry, giving
    // "CHS".
    const Row rows[] = {
        {u"UserID=16;Language=en", u"Language", u"en"},  // last entry without ";"
        {u"LANGUAGE=en;UserID=16;", u"Language", u"en"},
        {u"UserID=16;Language=cht;", u"LANGUAGE", u"cht"},
        {u"Language=En ;UserID=16", u"Language", u"En "},  // case and blanks as stored
        {u"Language=;UserID=16", u"Language", u""},
        {u"UserID=16;AcctDB=demo", u"Language", u""},
        // Only a whole entry name counts: not the end of another name, nor a
        // value that looks like an entry.
        {u"UILanguage=cht;Language=en;", u"Language", u"en"},
        {u"User=Language=EN;Language=CHS", u"Language", u"CHS"},
        {u"User=wang;UILanguage=cht", u"Language", u""},
    };
    for (const Row &row : rows) {
        propsString = QString::fromUtf16(row.props);
        SCOPED_TRACE(propsString.toStdString());
        EXPECT_EQ(login::MMTS::GetPropsValue(QString::fromUtf16(row.name)),
                  QString::fromUtf16(row.expected));
    }
    // An entry that is missing or empty gives empty text; the installation language stands in only
    // when the whole string is empty.
    EXPECT_EQ(log->createdCount(framework::HostNames::kLangInfo), 0);
}

TEST_F(LoginProperties, emptyPropertyStringGivesTheInstallationLanguageForAnyName)
{
    propsString.clear();
    EXPECT_EQ(login::MMTS::GetPropsValue(QStringLiteral("Language")), QStringLiteral("cht"));
    EXPECT_EQ(login::MMTS::GetPropsValue(QStringLiteral("UserID")), QStringLiteral("cht"));
    // The language component is kept after the first use, but its answer is not: one creation, two
    // questions.
    EXPECT_EQ(log->createdCount(framework::HostNames::kLangInfo), 1);
    EXPECT_EQ(log->count(QStringLiteral("CurrentLanguage")), 2);
}

TEST_F(LoginProperties, namedEntryNeverRaises)
{
    // A failing store counts as an empty property string, so the installation language answers.
    // When that fails as well, the result is empty text.
    store.fails(QStringLiteral("GetProperty"), 91, QStringLiteral("no login"));
    EXPECT_EQ(login::MMTS::GetPropsValue(QStringLiteral("Language")), QStringLiteral("cht"));

    langInfo.fails(QStringLiteral("CurrentLanguage"), 5, QStringLiteral("no language"));
    EXPECT_EQ(login::MMTS::GetPropsValue(QStringLiteral("Language")), QString());
}

TEST_F(LoginProperties, propertyStringAndLoginObjectPassStoreErrorsOn)
{
    store.fails(QStringLiteral("GetProperty"), 91, QStringLiteral("no login"));
    EXPECT_THROW(login::MMTS::GetPropsString(), Error);
    EXPECT_THROW(login::MMTS::GetLoginObject(), Error);
}

TEST_F(LoginProperties, loginObjectIsReadAfreshAndMustBeAnObject)
{
    const auto first = login::MMTS::GetLoginObject();
    const auto second = login::MMTS::GetLoginObject();
    // The fake store creates a login object per read, so equal pointers would mean that the first
    // one had been cached.
    EXPECT_NE(first, second);
    EXPECT_EQ(log->createdCount(kLoginName), 2);
    EXPECT_EQ(log->of(QStringLiteral("GetProperty"))[0].args[1].toString(),
              QStringLiteral("OVLogin"));

    store.returns(QStringLiteral("GetProperty"), QStringLiteral("not an object"));
    // EXPECT_THROW would check only the type; the error number matters here, and FAIL covers the
    // case where nothing is thrown.
    try {
        login::MMTS::GetLoginObject();
        FAIL() << "a login property that is no object was accepted";
    } catch (const Error &error) {
        EXPECT_EQ(error.number(), automation::ErrorCode::ObjectRequired);
    }
}

}  // namespace
