// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/LangInfo.h"
#include "nivlo/ledger/shell/Language.h"
#include "nivlo/os/ProcessId.h"
#include "tests/shell/PublishedLogin.h"

#include <gtest/gtest.h>

using namespace nivlo;
using namespace nivlo::ledger::shell;

namespace {

// Checks how a language is chosen from a locale, from the installation's setting and from the
// property string published for a login. The locale cases form a table run through one
// parameterised test, while the other tests set NIVLO_LANG through a scoped object whose lifetime
// bounds the expectation. The login tests expect a published Language entry to win over the
// setting, which answers when there is no such entry or nothing is published.
struct LocaleCase
{
    const char *locale;
    Language expected;
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase>
{};

TEST_P(LocaleLanguage, followsTheScriptOfTheRegion)
{
    EXPECT_EQ(languageOfLocale(QLocale(QString::fromLatin1(GetParam().locale))),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Locales,
                         LocaleLanguage,
                         ::testing::Values(LocaleCase{"zh_CN", Language::SimplifiedChinese},
                                           LocaleCase{"zh_SG", Language::SimplifiedChinese},
                                           LocaleCase{"zh_TW", Language::TraditionalChinese},
                                           LocaleCase{"zh_HK", Language::TraditionalChinese},
                                           LocaleCase{"zh_MO", Language::TraditionalChinese},
                                           LocaleCase{"en_US", Language::English},
                                           LocaleCase{"de_DE", Language::English}));

// Asks a new object on each call, so no state kept in an earlier one can hide a changed setting.
QString currentLanguage()
{
    return std::make_shared<LangInfo>()->get(QStringLiteral("CurrentLanguage")).toString();
}

TEST(LangInfo, takesTheSettingAsCodeOrLocaleNameBeforeTheSystemLocale)
{
    {
        nivlo::testing::ScopedEnvironment setting("NIVLO_LANG", QByteArray("cht"));
        EXPECT_EQ(currentLanguage(), QStringLiteral("CHT"));
    }
    {
        nivlo::testing::ScopedEnvironment setting("NIVLO_LANG", QByteArray("zh_SG"));
        EXPECT_EQ(currentLanguage(), QStringLiteral("CHS"));
    }
    {
        nivlo::testing::ScopedEnvironment setting("NIVLO_LANG", QByteArray("fr_FR"));
        EXPECT_EQ(currentLanguage(), QStringLiteral("EN"));
    }
    // The expected code is computed from the system locale, since it differs from machine to
    // machine.
    nivlo::testing::ScopedEnvironment noSetting("NIVLO_LANG", std::nullopt);
    EXPECT_EQ(currentLanguage(), codeOf(languageOfLocale(QLocale::system())));
}

TEST(LoginLanguage, readsThePublishedPropertyStringOfThisProcess)
{
    // The setting differs from the published language, so TraditionalChinese cannot have come from
    // it.
    nivlo::testing::ScopedEnvironment setting("NIVLO_LANG", QByteArray("CHS"));
    nivlo::testing::PublishedLogin login(QStringLiteral("User=li;Language=cht;"));
    EXPECT_EQ(loginLanguage(), Language::TraditionalChinese);

    const auto calls = login.log->of(QStringLiteral("GetProperty"));
    // Stops here on any other count, because the next lines index the first call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0].toInt32(), os::currentProcessId());
    EXPECT_EQ(calls[0].args[1].toString(), QStringLiteral("PropsString"));
}

TEST(LoginLanguage, fallsBackToTheInstallationWithoutALanguageOrAStore)
{
    nivlo::testing::ScopedEnvironment setting("NIVLO_LANG", QByteArray("EN"));
    {
        nivlo::testing::PublishedLogin login(QStringLiteral("User=li"));
        EXPECT_EQ(loginLanguage(), Language::English);
    }
    // The login of the inner block is destroyed by now, so only the setting is left to answer.
    EXPECT_EQ(loginLanguage(), Language::English);
}

}  // namespace
