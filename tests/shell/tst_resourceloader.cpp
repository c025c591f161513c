// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/shell/ResourceLoader.h"

#include <gtest/gtest.h>

using namespace nivlo;
using automation::Arg;
using automation::Variant;

namespace {

// A loader set up as the component sets it up, asked as the component asks.
QString loadString(const QString &languageId, const QString &key)
{
    // Each question gets its own loader, so no case depends on the language of another.
    auto loader = std::make_shared<ledger::shell::ResourceLoader>();
    loader->put(QStringLiteral("ResFileBaseName"), QStringLiteral("ebo"));
    loader->put(QStringLiteral("LanguageID"), languageId);
    // Arg::ref needs a variable to refer to, so the key is held in a local that outlives the call.
    Variant byRef = key;
    return loader->call(QStringLiteral("LoadString"), {Arg::ref(byRef)}).toString();
}

struct LoadCase
{
    const char16_t *language;
    const char16_t *key;
    const char16_t *expected;
};

class ResourceLoaderStrings : public ::testing::TestWithParam<LoadCase>
{};

// A row whose expected text equals its key expects the lookup to find no translation and fall
// back.
TEST_P(ResourceLoaderStrings, answersTheKeyInTheLanguageOrTheKeyItself)
{
    const LoadCase &c = GetParam();
    EXPECT_EQ(loadString(QString::fromUtf16(c.language), QString::fromUtf16(c.key)),
              QString::fromUtf16(c.expected));
}

// The language is matched in any letter case, as with en, En and EN. A key with semicolons is
// looked up whole, not piece by piece, and "../en" must count as an unknown language, not as a
// path to the English catalogue.
INSTANTIATE_TEST_SUITE_P(
    Languages,
    ResourceLoaderStrings,
    ::testing::Values(
        LoadCase{u"cht", u"保存", u"儲存"},
        LoadCase{u"CHT", u"确定要删除当前数据吗?", u"確定要刪除目前資料嗎?"},
        LoadCase{u"en", u"凭证摘要库", u"Voucher Explanation Library"},
        LoadCase{u"En", u"必需选择类别!", u"A group must be chosen!"},
        LoadCase{u"EN", u"Orvane工资;该工具栏名已经存在，请输入其他名称。;",
                 u"Orvane Payroll;A toolbar of that name already exists. Please enter another "
                 u"name.;"},
        // Missing keys, the source language and unknown languages give the key back.
        LoadCase{u"CHT", u"没有这个文字", u"没有这个文字"},
        LoadCase{u"EN", u"", u""},
        LoadCase{u"CHS", u"保存", u"保存"},
        LoadCase{u"", u"保存", u"保存"},
        LoadCase{u"FR", u"保存", u"保存"},
        LoadCase{u"../en", u"保存", u"保存"}));

TEST(ResourceLoader, choosesTheCatalogueByBothNamesInWhicheverOrderTheyCome)
{
    auto loader = std::make_shared<ledger::shell::ResourceLoader>();
    // A language without a base name selects no catalogue yet, so the key comes back.
    loader->put(QStringLiteral("LanguageID"), QStringLiteral("EN"));
    EXPECT_EQ(loader->call(QStringLiteral("LoadString"), {QStringLiteral("保存")}).toString(),
              QStringLiteral("保存"));
    // The same loader must now translate, so the earlier miss may not be remembered.
    loader->put(QStringLiteral("ResFileBaseName"), QStringLiteral("ebo"));
    EXPECT_EQ(loader->call(QStringLiteral("LoadString"), {QStringLiteral("保存")}).toString(),
              QStringLiteral("Save"));
    // The base name stays in force; changing the language alone is enough to switch catalogues.
    loader->put(QStringLiteral("LanguageID"), QStringLiteral("CHT"));
    EXPECT_EQ(loader->call(QStringLiteral("LoadString"), {QStringLiteral("保存")}).toString(),
              QStringLiteral("儲存"));
    EXPECT_EQ(loader->get(QStringLiteral("LanguageID")).toString(), QStringLiteral("CHT"));
}

}  // namespace
