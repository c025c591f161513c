// The library search: which entries a query finds and in which order, as a
// table of named cases over small libraries.
#include "search/ExplanationIndex.h"

#include <gtest/gtest.h>

using namespace nivlo::search;

namespace {

struct Explanation
{
    const char16_t *code;
    const char16_t *text;
};

struct MatchCase
{
    const char *name;
    const char16_t *query;
    std::vector<Explanation> library;
    // The codes of the hits, best first.
    std::vector<const char16_t *> expected;
};

std::vector<Entry> entriesOf(const std::vector<Explanation> &library)
{
    std::vector<Entry> entries;
    qint32 id = 1;
    for (const Explanation &explanation : library)
        entries.push_back({id++, QString::fromUtf16(explanation.code),
                           QString::fromUtf16(explanation.text), QStringLiteral("日常")});
    return entries;
}

QStringList codesFound(const ExplanationIndex &index, const QString &query)
{
    QStringList codes;
    for (const Hit &hit : index.find(query, 100))
        codes.append(index.entry(hit.entry).code);
    return codes;
}

class Matcher : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(Matcher, findsInRankedOrder)
{
    const MatchCase &c = GetParam();
    const ExplanationIndex index(entriesOf(c.library));
    QStringList expected;
    for (const char16_t *code : c.expected)
        expected.append(QString::fromUtf16(code));
    EXPECT_EQ(codesFound(index, QString::fromUtf16(c.query)), expected)
        << "query " << QString::fromUtf16(c.query).toStdString();
}

const std::vector<Explanation> kBankLibrary = {
    {u"101", u"提现金"},
    {u"102", u"支付银行手续费"},
    {u"1021", u"收到银行存款利息"},
    {u"201", u"银行转账"},
};

INSTANTIATE_TEST_SUITE_P(
    Cases, Matcher,
    ::testing::Values(
        MatchCase{"codePrefixBeforeText", u"10", kBankLibrary, {u"101", u"102", u"1021"}},
        MatchCase{"exactCodeBeforeCodePrefix", u"102", kBankLibrary, {u"102", u"1021"}},
        MatchCase{"textPrefixBeforeSubstring", u"银行", kBankLibrary, {u"201", u"102", u"1021"}},
        MatchCase{"substringTiesInLibraryOrder", u"银", kBankLibrary, {u"201", u"102", u"1021"}},
        MatchCase{"oneCharacterQuery", u"息", kBankLibrary, {u"1021"}},
        MatchCase{"blankQueryFindsNothing", u"  ", kBankLibrary, {}},
        MatchCase{"emptyQueryFindsNothing", u"", kBankLibrary, {}},
        MatchCase{"noMatch", u"工资", kBankLibrary, {}},
        MatchCase{"caseFoldedInCodes", u"ab", {{u"AB01", u"差旅费"}, {u"X1", u"报销"}}, {u"AB01"}},
        MatchCase{"fullWidthQuery", u"ＡＢ０", {{u"AB01", u"差旅费"}, {u"X1", u"报销"}}, {u"AB01"}},
        MatchCase{"fullWidthText", u"vip", {{u"1", u"ＶＩＰ客户"}, {u"2", u"普通客户"}}, {u"1"}},
        MatchCase{"traditionalQuerySimplifiedText", u"銀行", kBankLibrary,
                  {u"201", u"102", u"1021"}},
        MatchCase{"simplifiedQueryTraditionalText", u"手续费",
                  {{u"1", u"支付銀行手續費"}, {u"2", u"手工费"}}, {u"1"}}),
    [](const ::testing::TestParamInfo<MatchCase> &info) { return std::string(info.param.name); });

TEST(ExplanationIndex, spansMarkTheMatchInTheOriginalTexts)
{
    const ExplanationIndex index(entriesOf({{u"ＡＢ12", u"支付銀行手續費"}}));
    const std::vector<Hit> byCode = index.find(QStringLiteral("ab"), 10);
    ASSERT_EQ(byCode.size(), 1u);
    EXPECT_EQ(byCode[0].codeSpans, (QList<Span>{{0, 2}}));
    EXPECT_TRUE(byCode[0].textSpans.isEmpty());
    const std::vector<Hit> byText = index.find(QStringLiteral("银行"), 10);
    ASSERT_EQ(byText.size(), 1u);
    EXPECT_TRUE(byText[0].codeSpans.isEmpty());
    EXPECT_EQ(byText[0].textSpans, (QList<Span>{{2, 2}}));
}

TEST(ExplanationIndex, limitKeepsTheBestHits)
{
    const ExplanationIndex index(entriesOf(kBankLibrary));
    const std::vector<Hit> hits = index.find(QStringLiteral("银行"), 2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(index.entry(hits[0].entry).code, QStringLiteral("201"));
    EXPECT_EQ(index.entry(hits[1].entry).code, QStringLiteral("102"));
    EXPECT_GT(hits[0].score, hits[1].score);
    EXPECT_TRUE(index.find(QStringLiteral("银行"), 0).empty());
}

TEST(ExplanationIndex, picksRankBelowCodesAndAboveTexts)
{
    ExplanationIndex index(entriesOf(kBankLibrary));
    const qint64 day = 24 * 3600 * 1000;
    const qint64 now = 1'800'000'000'000;
    index.setPicks({{3, 2, now}, {2, 1, now - day}, {4, 40, now}, {999, 5, now}});
    // 201 matches by code; 1021 picked twice today ranks above 102 picked once.
    EXPECT_EQ(codesFound(index, QStringLiteral("1")),
              (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("1021")}));
    EXPECT_EQ(codesFound(index, QStringLiteral("银行")),
              (QStringList{QStringLiteral("201"), QStringLiteral("1021"), QStringLiteral("102")}));
    // Frequency weighed by recency: ten picks two months ago rank below three today.
    index.setPicks({{2, 10, now - 60 * day}, {3, 3, now}});
    EXPECT_EQ(codesFound(index, QStringLiteral("银行")),
              (QStringList{QStringLiteral("1021"), QStringLiteral("102"), QStringLiteral("201")}));
    index.setPicks({});
    EXPECT_EQ(codesFound(index, QStringLiteral("银行")),
              (QStringList{QStringLiteral("201"), QStringLiteral("102"), QStringLiteral("1021")}));
}

}  // namespace
