// SPDX-License-Identifier: Apache-2.0
#include "bench/search/BookkeepingTexts.h"

#include <random>

namespace nivlo::bench {

namespace {

// Words of bookkeeping with their readings, as the texts are made of them.
struct Word
{
    const char16_t *text;
    // One syllable for each character of text, in the same order.
    const char *pinyin;  // syllables separated by blanks
};

// Draws pick by position, so adding, removing or moving a word in these tables changes the library
// that is made.
const Word kVerbs[] = {
    {u"支付", "zhi fu"}, {u"收到", "shou dao"}, {u"报销", "bao xiao"}, {u"计提", "ji ti"},
    {u"结转", "jie zhuan"}, {u"缴纳", "jiao na"}, {u"购买", "gou mai"}, {u"预付", "yu fu"},
    {u"偿还", "chang huan"}, {u"归还", "gui huan"}, {u"发放", "fa fang"}, {u"冲销", "chong xiao"},
    {u"收回", "shou hui"}, {u"摊销", "tan xiao"}, {u"调整", "tiao zheng"},
};
const Word kObjects[] = {
    {u"银行手续费", "yin hang shou xu fei"}, {u"差旅费", "chai lv fei"},
    {u"货款", "huo kuan"}, {u"工资", "gong zi"}, {u"社会保险费", "she hui bao xian fei"},
    {u"房租", "fang zu"}, {u"水电费", "shui dian fei"}, {u"办公用品", "ban gong yong pin"},
    {u"会计师费", "kuai ji shi fei"}, {u"增值税", "zeng zhi shui"}, {u"借款利息", "jie kuan li xi"},
    {u"固定资产折旧", "gu ding zi chan zhe jiu"}, {u"运杂费", "yun za fei"},
    {u"广告费", "guang gao fei"}, {u"招待费", "zhao dai fei"}, {u"住房公积金", "zhu fang gong ji jin"},
};
const Word kQualifiers[] = {
    {u"华东", "hua dong"}, {u"北京", "bei jing"}, {u"上海", "shang hai"}, {u"广州", "guang zhou"},
    {u"第一季度", "di yi ji du"}, {u"本月", "ben yue"}, {u"上年", "shang nian"},
    {u"长期", "chang qi"}, {u"分公司", "fen gong si"}, {u"总部", "zong bu"},
    {u"项目部", "xiang mu bu"}, {u"研发中心", "yan fa zhong xin"},
};

// The array's length is deduced, so a table can grow without a count to update. The plain modulo
// keeps the choice the same with every standard library, which a standard distribution would not
// promise.
template<class T, std::size_t N>
const T &pick(const T (&words)[N], std::mt19937 &random)
{
    return words[random() % N];
}

}  // namespace

// "<qualifier><verb><object>" and some "<verb><object>", numbered codes.
std::vector<MadeExplanation> makeBookkeepingLibrary(int count, int groups)
{
    // The fixed seed makes the library repeatable. The order of the draws counts too: verb,
    // object, the test for a qualifier, then the qualifier if there is one.
    std::mt19937 random(20261223);
    std::vector<MadeExplanation> made;
    made.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const Word &verb = pick(kVerbs, random);
        const Word &object = pick(kObjects, random);
        QString text = QString::fromUtf16(verb.text) + QString::fromUtf16(object.text);
        std::string syllables = std::string(verb.pinyin) + " " + object.pinyin;
        // True for three remainders in four, so about a quarter of the texts have no qualifier.
        if (random() % 4 != 0) {
            const Word &qualifier = pick(kQualifiers, random);
            text.prepend(QString::fromUtf16(qualifier.text));
            // The reading is extended at the front like the text, to keep syllables and characters
            // in step.
            syllables = std::string(qualifier.pinyin) + " " + syllables;
        }
        // The number gets no syllables, so the reading covers only the words. It starts over at 0
        // when i reaches 977.
        text += QStringLiteral("%1号").arg(i % 977);
        // Group number from 1, then the place within the group: with 40 groups, i = 85 gives group
        // 5 and code "0600002". The widths are minimums, so codes keep seven digits up to 99
        // groups of 100,000 each. groups must not be 0.
        made.push_back({QStringLiteral("%1%2").arg(1 + i % groups, 2, 10, QLatin1Char('0'))
                            .arg(i / groups, 5, 10, QLatin1Char('0')),
                        text, syllables, i % groups});
    }
    return made;
}

// Expects single blanks, since two in a row would give an empty syllable. An empty text gives an
// empty list.
std::vector<std::string> syllablesOf(const std::string &text)
{
    std::vector<std::string> syllables;
    std::size_t from = 0;
    while (from < text.size()) {
        // For the last syllable find() returns npos, which min cuts to the text's end: "zhi fu"
        // yields "zhi" up to 3, then "fu" up to 6, and from = 7 ends the loop.
        const std::size_t blank = std::min(text.find(' ', from), text.size());
        syllables.push_back(text.substr(from, blank - from));
        from = blank + 1;
    }
    return syllables;
}

}  // namespace nivlo::bench
