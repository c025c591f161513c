// SPDX-License-Identifier: Apache-2.0
// The fast paths of the search against the whole search: a query typed a key
// at a time and looked for among what the query before it matched, and a
// large library searched in chunks side by side, find exactly what one pass
// over the whole library finds, in the same order with the same spans.
#include "nivlo/search/ExplanationIndex.h"

#include <gtest/gtest.h>

#include <random>

using namespace nivlo::search;

namespace {

const char16_t *const kWords[] = {
    u"支付", u"银行", u"手续费", u"差旅费", u"偿还", u"借款", u"會計師", u"收到",
    u"理财产品", u"收益", u"（长春）", u"、", u"税金", u"安全", u"年终", u"发放",
    u"工资", u"𠀾", u"Ａ类", u"a'b", u"运杂费", u"行", u"长期",
};
const char16_t *const kCodes[] = {u"10", u"101", u"A 01", u"ＹＨ", u"zf", u"1021", u"2"};

// What a bookkeeper types, a key at a time: pinyin letters, digits, tone
// numbers, blanks, apostrophes and characters of the texts.
const char16_t *const kKeys[] = {
    u"z", u"h", u"f", u"y", u"x", u"s", u"c", u"l", u"a", u"i", u"n", u"g", u"u", u"v",
    u"j", u"k", u"q", u"1", u"0", u"2", u"5", u" ", u"'", u"银", u"行", u"費", u"Ａ",
    u"（", u"A",
};

template<std::size_t N>
QString pickFrom(const char16_t *const (&words)[N], std::mt19937 &random)
{
    return QString::fromUtf16(words[random() % N]);
}

std::vector<Entry> randomLibrary(std::size_t size, std::mt19937 &random)
{
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < size; ++i) {
        QString text;
        for (std::size_t words = 1 + random() % 4; words > 0; --words)
            text += pickFrom(kWords, random);
        entries.push_back({qint32(i + 1), pickFrom(kCodes, random) + QString::number(i),
                           text, QString()});
    }
    return entries;
}

void expectSameHits(const std::vector<Hit> &found, const std::vector<Hit> &expected,
                    const QString &query)
{
    ASSERT_EQ(found.size(), expected.size()) << query.toStdString();
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].entry, expected[i].entry) << query.toStdString() << " hit " << i;
        EXPECT_EQ(found[i].score, expected[i].score) << query.toStdString() << " hit " << i;
        EXPECT_EQ(found[i].codeSpans, expected[i].codeSpans) << query.toStdString();
        EXPECT_EQ(found[i].textSpans, expected[i].textSpans) << query.toStdString();
    }
}

// Keys typed into one box, now and then one taken back, the fuzzy pinyin
// setting turned now and then.
void typeAtRandom(const ExplanationIndex &index, std::mt19937 &random, int keys)
{
    TypingSearch typing(index);
    QString query;
    FindOptions options;
    for (int key = 0; key < keys; ++key) {
        const unsigned what = random() % 20;
        if (what == 0 && !query.isEmpty())
            query.chop(1);
        else if (what == 1)
            options.fuzzyPinyin = !options.fuzzyPinyin;
        else if (what == 2 || query.size() > 12)
            query.clear();
        else
            query += pickFrom(kKeys, random);
        const std::size_t limit = random() % 2 ? 1000 : 7;
        expectSameHits(typing.find(query, limit, options), index.find(query, limit, options),
                       query);
        if (::testing::Test::HasFailure())
            return;
    }
}

}  // namespace

TEST(TypingSearch, findsWhatTheWholeSearchFindsKeyByKey)
{
    std::mt19937 random(20261225);
    const std::vector<Entry> entries = randomLibrary(3000, random);
    const ExplanationIndex index(entries);
    typeAtRandom(index, random, 4000);
}

// An apostrophe alone has no pinyin, but one with letters after it has: it
// does not bound what the query typed on finds.
TEST(TypingSearch, aQueryThatGainsPinyinIsLookedForInTheWholeLibrary)
{
    const ExplanationIndex index(std::vector<Entry>{
        {1, QStringLiteral("1"), QStringLiteral("支付'"), {}},
        {2, QStringLiteral("2"), QStringLiteral("银行"), {}}});
    TypingSearch typing(index);
    EXPECT_EQ(typing.find(QStringLiteral("'"), 10).size(), 1u);
    const std::vector<Hit> hits = typing.find(QStringLiteral("'yh"), 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.front().entry, 1u);
}

TEST(ExplanationIndex, aLibrarySearchedInChunksFindsWhatItsHalvesFind)
{
    std::mt19937 random(7);
    // Large enough to be split among several threads; each half is not.
    const std::vector<Entry> entries = randomLibrary(60000, random);
    const std::vector<Entry> firstHalf(entries.begin(), entries.begin() + 30000);
    const std::vector<Entry> secondHalf(entries.begin() + 30000, entries.end());
    const ExplanationIndex whole(entries);
    const ExplanationIndex first(firstHalf);
    const ExplanationIndex second(secondHalf);
    for (int sample = 0; sample < 30; ++sample) {
        QString query;
        for (std::size_t keys = 1 + random() % 5; keys > 0; --keys)
            query += pickFrom(kKeys, random);
        // Both halves ranked together: by score, then in library order.
        // Every hit: one entry left out anywhere shows.
        std::vector<Hit> expected = first.find(query, entries.size());
        for (Hit hit : second.find(query, entries.size())) {
            hit.entry += firstHalf.size();
            expected.push_back(hit);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Hit &a, const Hit &b) { return a.score > b.score; });
        expectSameHits(whole.find(query, entries.size()), expected, query);
        if (HasFailure())
            return;
    }
    // Typed into a box, the entries matched before are split as well.
    typeAtRandom(whole, random, 200);
}
