// The library search: which entries a query finds and in which order, as a
// table of named cases over small libraries.
#include "nivlo/search/ExplanationIndex.h"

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

void PrintTo(const MatchCase &c, std::ostream *out)
{
    *out << c.name;
}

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

const std::vector<Explanation> kTravelLibrary = {
    {u"201", u"出差补助"},
    {u"301", u"报销差旅费"},
    {u"302", u"报销车费"},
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
                  {{u"1", u"支付銀行手續費"}, {u"2", u"手工费"}}, {u"1"}},
        // Pinyin: initials anywhere, whole syllables with or without tones and blanks.
        MatchCase{"initialsAnywhere", u"yhsxf", kBankLibrary, {u"102"}},
        MatchCase{"initialsOfATraditionalText", u"yhsxf", {{u"1", u"支付銀行手續費"}}, {u"1"}},
        MatchCase{"fullWidthInitials", u"ｙｈｓｘｆ", kBankLibrary, {u"102"}},
        MatchCase{"wholeSyllables", u"chailv", kTravelLibrary, {u"301"}},
        MatchCase{"syllablesWithBlanksAndTones", u"chāi lǚ", kTravelLibrary, {u"301"}},
        MatchCase{"syllablesWithToneNumbers", u"chai1lv3", kTravelLibrary, {u"301"}},
        MatchCase{"uForUmlaut", u"chailu", kTravelLibrary, {u"301"}},
        MatchCase{"toneNumbersAreTriedBothWays", u"a1b",
                  {{u"1", u"其他阿伯"}, {u"2", u"阿伯 啊1伯"}}, {u"2", u"1"}},
        MatchCase{"initialsAndSyllablesMixed", u"chailf", kTravelLibrary, {u"301"}},
        MatchCase{"blanksInTheTextArePassedOver", u"zfyh", {{u"1", u"支付 银行"}}, {u"1"}},
        // Polyphones: every reading counts, not only the commonest one.
        MatchCase{"yinHangNotXing", u"yh", {{u"1", u"银行存款"}, {u"2", u"其他"}}, {u"1"}},
        MatchCase{"changHuan", u"changhuan", {{u"1", u"偿还借款"}, {u"2", u"还款"}}, {u"1"}},
        MatchCase{"chaiLv", u"cl", kTravelLibrary, {u"301"}},
        MatchCase{"kuaiJi", u"kj", {{u"1", u"会计师费"}, {u"2", u"其他"}}, {u"1"}},
        MatchCase{"kuaiJiSyllables", u"kuaiji", {{u"1", u"支付会计师费"}}, {u"1"}},
        // Ranking across kinds, whatever the library order.
        MatchCase{"everyKindInRank",
                  u"yh",
                  {{u"6", u"支付银行费"},
                   {u"5", u"银行存款"},
                   {u"4", u"付yh款"},
                   {u"3", u"yh专用"},
                   {u"yh01", u"其他"},
                   {u"yh", u"其他"}},
                  {u"yh", u"yh01", u"3", u"4", u"5", u"6"}},
        MatchCase{"codeThatLooksLikePinyin", u"cl", {{u"1", u"差旅费"}, {u"CL", u"材料"}},
                  {u"CL", u"1"}},
        MatchCase{"oneLetterQuery", u"y", {{u"1", u"支付银行费"}, {u"2", u"其他"}, {u"Y1", u"利息"}},
                  {u"Y1", u"1"}},
        MatchCase{"pinyinThatMatchesNothing", u"xyzq", kBankLibrary, {}},
        MatchCase{"chineseQueryIsNotPinyin", u"银h", kBankLibrary, {}}),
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

TEST(ExplanationIndex, pinyinSpansCoverTheCharactersMatched)
{
    const ExplanationIndex index(entriesOf({{u"1", u"支付银行手续费"}, {u"2", u"𠀾银行"}}));
    const std::vector<Hit> hits = index.find(QStringLiteral("yhsxf"), 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].textSpans, (QList<Span>{{2, 5}}));
    EXPECT_TRUE(hits[0].codeSpans.isEmpty());
    const std::vector<Hit> yinhang = index.find(QStringLiteral("yinhang"), 10);
    ASSERT_EQ(yinhang.size(), 2u);
    EXPECT_EQ(yinhang[1].textSpans, (QList<Span>{{2, 2}}))
        << "positions count UTF-16 units past a character outside the basic plane";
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
