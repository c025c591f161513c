// SPDX-License-Identifier: Apache-2.0
// The library search: which entries a query finds and in which order, as a
// table of named cases over small libraries.
#include "nivlo/search/ExplanationIndex.h"

#include <gtest/gtest.h>

using namespace nivlo::search;

namespace {

// Runs the explanation search over small in-memory libraries and compares the codes of the hits,
// their order and the marked spans. The table of cases goes through one parameterised test, which
// builds the entries, indexes them and lists the codes found, best first. The tests after it look
// at what a list of codes cannot show: spans, the limit on hits, fuzzy pairs and the effect of
// earlier picks. Two numberings meet here: a hit refers to its entry by position from 0, while
// picks name entries by id, which the helper assigns from 1.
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
    // Stands last with a default, so a case may leave it out and then runs with fuzzy matching
    // off.
    FindOptions options = {};
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const MatchCase &c, std::ostream *out)
{
    *out << c.name;
}

// Ids follow library order from 1, so the fourth explanation gets id 4 at position 3. The texts
// are copied into QStrings, so the pointers need to be valid only during the call. The last field
// is the same for all entries and cannot tell them apart.
std::vector<Entry> entriesOf(const std::vector<Explanation> &library)
{
    std::vector<Entry> entries;
    qint32 id = 1;
    for (const Explanation &explanation : library)
        entries.push_back({id++, QString::fromUtf16(explanation.code),
                           QString::fromUtf16(explanation.text), QStringLiteral("日常")});
    return entries;
}

// An index with the entries it was built from.
struct Library
{
    // Members are initialised in declaration order, so entries has to stay declared before index.
    // The index is built from the filled member, not from the parameter, which has been moved from
    // by then.
    explicit Library(std::vector<Entry> made) : entries(std::move(made)), index(entries) {}
    std::vector<Entry> entries;
    ExplanationIndex index;
};

// The limit of 100 is far above the size of these libraries, so no hit is cut off. The codes keep
// the order of the hits, which makes a list comparison a check of the ranking as well.
QStringList codesFound(const Library &library, const QString &query,
                       const FindOptions &options = {})
{
    QStringList codes;
    for (const Hit &hit : library.index.find(query, 100, options))
        codes.append(library.entries[hit.entry].code);
    return codes;
}

class Matcher : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(Matcher, findsInRankedOrder)
{
    const MatchCase &c = GetParam();
    const Library library(entriesOf(c.library));
    QStringList expected;
    for (const char16_t *code : c.expected)
        expected.append(QString::fromUtf16(code));
    EXPECT_EQ(codesFound(library, QString::fromUtf16(c.query), c.options), expected)
        << "query " << QString::fromUtf16(c.query).toStdString();
}

// Code 102 is also the beginning of 1021, which separates an exact code from a prefix. 银行 opens
// the text of 201 but stands inside those of 102 and 1021, so 201 has to overtake both although it
// comes last.
const std::vector<Explanation> kBankLibrary = {
    {u"101", u"提现金"},
    {u"102", u"支付银行手续费"},
    {u"1021", u"收到银行存款利息"},
    {u"201", u"银行转账"},
};

// The neighbours are near misses for "chailv": 201 has 差 without 旅 after it, and 302 has 车, read
// che. That leaves 301 as the one hit for these syllables and for the initials "cl".
const std::vector<Explanation> kTravelLibrary = {
    {u"201", u"出差补助"},
    {u"301", u"报销差旅费"},
    {u"302", u"报销车费"},
};

// Entry 2 lacks the 长春 of entry 1, so a second term "cc" or a run across the bracket tells them
// apart. Entries 3 and 4 differ in the comma alone, ASCII against full width, and both must let a
// pinyin run pass.
const std::vector<Explanation> kIncomeLibrary = {
    {u"1", u"收到理财产品收益（长春）"},
    {u"2", u"收到理财收益"},
    {u"3", u"报销,差旅费"},
    {u"4", u"报销，差旅费"},
};

// Sets the first option, which switches fuzzy pinyin on.
constexpr FindOptions kFuzzy{true};

// Where ranking is tested, the library is mostly listed against the expected order, so that input
// order cannot pass for ranking. In everyKindInRank the query "yh" goes from best to worst through
// the exact code, a code prefix, the start of a text, the inside of a text, pinyin at the start
// and pinyin further in, while the library holds these in reverse. The lambda at the end turns the
// case name into part of the test name, so names must be unique and made of letters, digits or
// underscores.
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
        MatchCase{"chineseQueryIsNotPinyin", u"银h", kBankLibrary, {}},
        // Case and tones of pinyin: capitals fold, a neutral tone 5 drops like the others.
        MatchCase{"capitalInitials", u"ZFYH", {{u"1", u"支付银行手续费"}, {u"2", u"其他"}}, {u"1"}},
        MatchCase{"neutralToneFive", u"zhuo1zi5", {{u"1", u"购买桌子"}, {u"2", u"其他"}}, {u"1"}},
        // Several terms: every one must match, each by code, text or pinyin, in any order.
        MatchCase{"twoPinyinTerms", u"lc cc", kIncomeLibrary, {u"1"}},
        MatchCase{"initialsAndATerm", u"sdlccpsy cc", kIncomeLibrary, {u"1"}},
        MatchCase{"termsInAnyOrder", u"cc  lc", kIncomeLibrary, {u"1"}},
        MatchCase{"textAndPinyinTerms", u"报销 cl", kTravelLibrary, {u"301"}},
        MatchCase{"aTermThatMatchesNothing", u"lc zz", kIncomeLibrary, {}},
        MatchCase{"rankedByTheBestTerm", u"cl 报销",
                  {{u"1", u"支付差旅费报销"}, {u"2", u"报销差旅费"}}, {u"2", u"1"}},
        MatchCase{"aCodeWithABlank", u"a 01", {{u"A 01", u"其他"}, {u"A", u"差旅费"}}, {u"A 01"}},
        // Pinyin runs pass over punctuation, brackets and blanks, not over other characters.
        MatchCase{"acrossBrackets", u"sdlccpsycc", kIncomeLibrary, {u"1"}},
        MatchCase{"acrossCommas", u"bxcl", kIncomeLibrary, {u"3", u"4"}},
        MatchCase{"notAcrossALetterWithoutReading", u"yh", {{u"1", u"银α行"}}, {}},
        // Modern readings first: 税 also reads tuo in the old dictionaries.
        MatchCase{"archaicReadingRanksLast", u"tuo",
                  {{u"1", u"税金"}, {u"2", u"缴纳印花税"}, {u"3", u"支付拖车费"}},
                  {u"3", u"1", u"2"}},
        // Fuzzy pinyin, off by default, ranks below what matches as typed.
        MatchCase{"fuzzyIsOffByDefault", u"zifu", {{u"1", u"支付货款"}}, {}},
        MatchCase{"fuzzyBelowExact", u"zifu", {{u"1", u"支付货款"}, {u"2", u"自付"}},
                  {u"2", u"1"}, kFuzzy},
        MatchCase{"fuzzyBothWays", u"zhifu", {{u"1", u"自付"}, {u"2", u"支付货款"}},
                  {u"2", u"1"}, kFuzzy},
        // 积 reads zhi in the old dictionaries; 资 is zi, zhi by z/zh.
        MatchCase{"fuzzyModernAboveArchaic", u"zhi",
                  {{u"1", u"积分"}, {u"2", u"收到资金"}, {u"3", u"支付"}},
                  {u"3", u"2", u"1"}, kFuzzy}),
    [](const ::testing::TestParamInfo<MatchCase> &info) { return std::string(info.param.name); });

TEST(ExplanationIndex, spansMarkTheMatchInTheOriginalTexts)
{
    const ExplanationIndex index(entriesOf({{u"ＡＢ12", u"支付銀行手續費"}}));
    const std::vector<Hit> byCode = index.find(QStringLiteral("ab"), 10);
    ASSERT_EQ(byCode.size(), 1u);
    // A span is a start and a length in the text as stored. The query "ab" matches the full-width
    // letters because folding keeps positions, which gives {0, 2} in the original code.
    EXPECT_EQ(byCode[0].codeSpans, (QList<Span>{{0, 2}}));
    EXPECT_TRUE(byCode[0].textSpans.isEmpty());
    const std::vector<Hit> byText = index.find(QStringLiteral("银行"), 10);
    ASSERT_EQ(byText.size(), 1u);
    EXPECT_TRUE(byText[0].codeSpans.isEmpty());
    // The simplified query meets the traditional text after the two characters 支付, so the span
    // starts at 2.
    EXPECT_EQ(byText[0].textSpans, (QList<Span>{{2, 2}}));
}

TEST(ExplanationIndex, pinyinSpansCoverTheCharactersMatched)
{
    const ExplanationIndex index(entriesOf({{u"1", u"支付银行手续费"}, {u"2", u"𠀾银行"}}));
    const std::vector<Hit> hits = index.find(QStringLiteral("yhsxf"), 10);
    ASSERT_EQ(hits.size(), 1u);
    // The five initials stand for the characters at 2 to 6, 银行手续费, one character for each letter.
    // The other entry ends after 行 and is no hit.
    EXPECT_EQ(hits[0].textSpans, (QList<Span>{{2, 5}}));
    EXPECT_TRUE(hits[0].codeSpans.isEmpty());
    const std::vector<Hit> yinhang = index.find(QStringLiteral("yinhang"), 10);
    ASSERT_EQ(yinhang.size(), 2u);
    // The first character of this text takes a surrogate pair, so 银 starts at unit 2 although it
    // is the second character. Counting characters would give {1, 2} and mark half of the pair.
    EXPECT_EQ(yinhang[1].textSpans, (QList<Span>{{2, 2}}))
        << "positions count UTF-16 units past a character outside the basic plane";
}

// Each pair of fuzzy pinyin stands for its partner both ways, with the
// setting only.
TEST(ExplanationIndex, fuzzyPairsStandForEachOther)
{
    // The typed form differs from the real reading by one pair: z/zh, c/ch, s/sh, l/n, f/h,
    // an/ang, en/eng or in/ing. Several pairs appear in both directions, as in "zifu" for zhifu
    // and "zhiyuan" for ziyuan. The entries "nx" and "hj" show that initials are exchanged as well
    // as whole syllables.
    const struct
    {
        const char16_t *typed;
        const char16_t *text;
    } pairs[] = {
        {u"zifu", u"支付"},       {u"zhiyuan", u"资源"},    {u"chaiwu", u"财务"},
        {u"suijin", u"税金"},     {u"lianzhong", u"年终"},  {u"nx", u"利息"},
        {u"fuikuan", u"回款"},    {u"hj", u"附加"},         {u"angquan", u"安全"},
        {u"rengyuan", u"人员"},   {u"xingyong", u"信用"},
    };
    for (const auto &pair : pairs) {
        const QString typed = QString::fromUtf16(pair.typed);
        // Adds the typed query to any failure in this pass, since the assertions are the same for
        // each pair.
        SCOPED_TRACE(typed.toStdString());
        // Behind another word: a run may begin anywhere in the text.
        const QString text = QStringLiteral("本月") + QString::fromUtf16(pair.text);
        // The pointer from utf16() belongs to text, so text must be a named variable that lives
        // until entriesOf has copied it.
        const Library library(
            entriesOf({{u"1", reinterpret_cast<const char16_t *>(text.utf16())}, {u"2", u"其他"}}));
        // Without the option the same query must find nothing; otherwise the fuzzy hit below would
        // prove nothing.
        EXPECT_TRUE(library.index.find(typed, 10).empty());
        EXPECT_EQ(codesFound(library, typed, kFuzzy), QStringList{QStringLiteral("1")});
    }
    // A typed final need not be whole (yinhan is 银行 as typed); a final
    // pair is a whole final: bian is not biang.
    const Library library(entriesOf({{u"1", u"编号"}}));
    EXPECT_TRUE(library.index.find(QStringLiteral("bianghao"), 10, kFuzzy).empty());
}

TEST(ExplanationIndex, spansCoverExactlyTheCharactersMatched)
{
    const ExplanationIndex index(entriesOf({{u"201", u"收到理财产品收益（长春）"},
                                            {u"202", u"支付 银行"}}));
    // Anything but a single hit yields the impossible span {-1, -1}. The comparison then fails
    // with a readable message instead of reading past an empty list.
    const auto textSpans = [&](const char16_t *query) {
        const std::vector<Hit> hits = index.find(QString::fromUtf16(query), 10);
        return hits.size() == 1 ? hits[0].textSpans : QList<Span>{{-1, -1}};
    };
    // The run takes 收到理财产品收益 at 0 to 7, passes the bracket at 8 and goes on with 长春 at 9 and 10.
    // What is passed over is left unmarked, so the match splits into two spans.
    EXPECT_EQ(textSpans(u"sdlccpsycc"), (QList<Span>{{0, 8}, {9, 2}})) << "not the bracket";
    // The blank sits at position 2, between 支付 at 0 and 银行 at 3.
    EXPECT_EQ(textSpans(u"zfyh"), (QList<Span>{{0, 2}, {3, 2}})) << "not the blank";
    // 财产 would spell cc as well; the run that shows the second term is 长春.
    EXPECT_EQ(textSpans(u"lc cc"), (QList<Span>{{2, 2}, {9, 2}}));
    // "lc" marks {2, 2} and 理财产 marks {2, 3}; both start at 理, so a single span covering the two
    // is expected.
    EXPECT_EQ(textSpans(u"lc 理财产"), (QList<Span>{{2, 3}})) << "overlaps made one";
    const std::vector<Hit> byCodeAndText = index.find(QStringLiteral("yh 20"), 10);
    ASSERT_EQ(byCodeAndText.size(), 1u);
    // The terms match in different fields: "20" marks the code and "yh" the text. Entry 201 has
    // the code prefix too, but no yh in its text, and drops out because every term must match.
    EXPECT_EQ(byCodeAndText[0].codeSpans, (QList<Span>{{0, 2}}));
    EXPECT_EQ(byCodeAndText[0].textSpans, (QList<Span>{{3, 2}}));
}

TEST(ExplanationIndex, limitKeepsTheBestHits)
{
    const Library library(entriesOf(kBankLibrary));
    // Three entries contain 银行. The cut has to come after ranking: 201 is last in the library yet
    // must be kept, and 102 precedes 1021 because their tie follows library order.
    const std::vector<Hit> hits = library.index.find(QStringLiteral("银行"), 2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(library.entries[hits[0].entry].code, QStringLiteral("201"));
    EXPECT_EQ(library.entries[hits[1].entry].code, QStringLiteral("102"));
    EXPECT_GT(hits[0].score, hits[1].score);
    // A limit of zero means no hits at all, not an unlimited search.
    EXPECT_TRUE(library.index.find(QStringLiteral("银行"), 0).empty());
}

TEST(ExplanationIndex, picksRankBelowCodesAndAboveTexts)
{
    Library library(entriesOf(kBankLibrary));
    // One day in milliseconds, 86,400,000. The moment below is a fixed value, so the picks do not
    // depend on the day the test runs.
    const qint64 day = 24 * 3600 * 1000;
    const qint64 now = 1'800'000'000'000;
    // A pick holds the entry id, how often it was picked and when it was last picked. Ids 3, 2 and
    // 4 are the codes 1021, 102 and 201, so the forty picks belong to 201. Id 999 has no entry and
    // must do no harm.
    library.index.setPicks({{3, 2, now}, {2, 1, now - day}, {4, 40, now}, {999, 5, now}});
    // 201 matches by code; 1021 picked twice today ranks above 102 picked once.
    EXPECT_EQ(codesFound(library, QStringLiteral("1")),
              (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("1021")}));
    // Between the two texts that merely contain 银行, the picks now decide: 1021 overtakes 102, the
    // reverse of their library order.
    EXPECT_EQ(codesFound(library, QStringLiteral("银行")),
              (QStringList{QStringLiteral("201"), QStringLiteral("1021"), QStringLiteral("102")}));
    // Frequency weighed by recency: ten picks two months ago rank below three today.
    library.index.setPicks({{2, 10, now - 60 * day}, {3, 3, now}});
    // The new list replaces the old one. 201 has lost its forty picks and falls behind both picked
    // entries, although its text begins with the query.
    EXPECT_EQ(codesFound(library, QStringLiteral("银行")),
              (QStringList{QStringLiteral("1021"), QStringLiteral("102"), QStringLiteral("201")}));
    // An empty list clears the picks and brings back the ranking by match alone.
    library.index.setPicks({});
    EXPECT_EQ(codesFound(library, QStringLiteral("银行")),
              (QStringList{QStringLiteral("201"), QStringLiteral("102"), QStringLiteral("1021")}));
}

TEST(ExplanationIndex, aPickedArchaicMatchStaysBelowTheModernOnes)
{
    Library library(
        entriesOf({{u"1", u"缴纳印花税"}, {u"2", u"补缴印花税"}, {u"3", u"支付拖车费"}}));
    // Entry 2 gets five picks while entry 3 has none. Both 印花税 texts match "tuo" only through the
    // old reading of 税, so the picks may reorder those two but not lift entry 2 over 拖, whose
    // modern reading is tuo.
    library.index.setPicks({{2, 5, 1'800'000'000'000}});
    // Ahead of the other archaic match, not of the modern one.
    EXPECT_EQ(codesFound(library, QStringLiteral("tuo")),
              (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
}

}  // namespace
