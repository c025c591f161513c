// SPDX-License-Identifier: Apache-2.0
#include "nivlo/search/IcuFolding.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <stdexcept>

namespace nivlo::search {

namespace {

bool isSupplementary(char32_t c)
{
    return c > 0xFFFF;
}

}  // namespace

IcuFolding::IcuFolding()
{
    // ICU calls return at once when the status they are given already holds a failure, so it has
    // to start as U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    m_transliterator.reset(icu::Transliterator::createInstance(
        "Fullwidth-Halfwidth; Traditional-Simplified", UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !m_transliterator)
        throw std::runtime_error(std::string("ICU transliterator: ") + u_errorName(status));
}

IcuFolding::~IcuFolding() = default;

char32_t IcuFolding::fold(char32_t c) const
{
    // ASCII needs no transliterator: only A to Z change, by 0x20.
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
    icu::UnicodeString text = icu::UnicodeString(UChar32(c));
    m_transliterator->transliterate(text);
    // If the transliteration gives several characters or none, c goes on to case folding in its
    // place.
    const char32_t transliterated = text.countChar32() == 1 ? char32_t(text.char32At(0)) : c;
    const auto folded = char32_t(u_foldCase(UChar32(transliterated), U_FOLD_CASE_DEFAULT));
    // Both must lie on the same side of 0xFFFF, or one unit would become two or two become one.
    return isSupplementary(folded) == isSupplementary(c) ? folded : c;
}

}  // namespace nivlo::search
