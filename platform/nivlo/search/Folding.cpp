// SPDX-License-Identifier: Apache-2.0
#include "nivlo/search/Folding.h"

#include "nivlo/search/FoldingData.h"

#include <algorithm>

namespace nivlo::search {

namespace {

// Below 0x10000 the high byte of the character picks the block and the low byte the place in it:
// U+FF21 looks in block 0xFF at 0x21.
char32_t foldCharacter(char32_t c)
{
    using namespace FoldingData;
    if (c < 0x10000) {
        const std::uint8_t block = kBlockOf[c >> 8];
        return block == 0 ? c : kBlocks[block - 1][c & 0xFF];
    }
    const Folded *end = kBeyond + kBeyondCount;
    // The binary search needs kBeyond in ascending order of from. It stops at the first entry not
    // below c, which may be another character's, hence the comparison that follows.
    const Folded *found =
        std::lower_bound(kBeyond, end, c, [](const Folded &f, char32_t key) { return f.from < key; });
    return found != end && found->from == c ? found->to : c;
}

}  // namespace

void foldInto(QStringView text, char16_t *out)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        // A surrogate without its partner, also one at the very end, takes the other branch and
        // folds as a single unit.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t f = foldCharacter(QChar::surrogateToUcs4(unit, text[i + 1]));
            out[i] = QChar::highSurrogate(f);
            out[++i] = QChar::lowSurrogate(f);
        } else {
            out[i] = char16_t(foldCharacter(unit.unicode()));
        }
    }
}

QString foldForSearch(QStringView text)
{
    // The units may start out uninitialized because foldInto writes each of them.
    QString folded(text.size(), Qt::Uninitialized);
    foldInto(text, reinterpret_cast<char16_t *>(folded.data()));
    return folded;
}

}  // namespace nivlo::search
