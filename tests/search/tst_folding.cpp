// SPDX-License-Identifier: Apache-2.0
// The search's folding table, made at build time, against ICU itself.
#include "nivlo/search/Folding.h"
#include "nivlo/search/IcuFolding.h"

#include <gtest/gtest.h>

#include <QString>

using nivlo::search::foldForSearch;

namespace {

QString textOf(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

}  // namespace

TEST(Folding, everyCharacterFoldsAsIcuFoldsIt)
{
    const nivlo::search::IcuFolding icu;
    int differ = 0;
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;  // halves of a pair: below
        const char32_t expected = icu.fold(c);
        const QString folded = foldForSearch(textOf(c));
        if (folded != textOf(expected) && ++differ <= 20)
            ADD_FAILURE() << "U+" << std::hex << unsigned(c) << " folds to "
                          << folded.toStdString() << ", ICU to U+" << unsigned(expected);
    }
    EXPECT_EQ(differ, 0);
}

TEST(Folding, keepsPositionsWhateverTheText)
{
    struct Case
    {
        const char16_t *text;
        const char16_t *folded;
    };
    const Case cases[] = {
        {u"銀行手續費", u"银行手续费"},
        {u"ＹＨ１２", u"yh12"},
        {u"ZFyh", u"zfyh"},
        // A lone half of a surrogate pair stays as it is; a pair folds as one.
        {u"a\xD800" u"b", u"a\xD800" u"b"},
        {u"\U00010400x", u"\U00010428x"},
        // ß would fold to "ss", longer: it keeps its form.
        {u"Straße", u"straße"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(foldForSearch(text), QString::fromUtf16(c.folded)) << text.toStdString();
        EXPECT_EQ(foldForSearch(text).size(), text.size());
    }
}
