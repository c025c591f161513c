// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Fuzzy pinyin, as input methods offer it to those whose Mandarin does not
// tell some sounds apart: the initials z/zh, c/ch, s/sh, n/l and f/h, and
// the finals an/ang, en/eng and in/ing stand for each other.
namespace nivlo::search::FuzzyPinyin {

// A spelling of a reading: at most 7 letters ("zhuang" and one more).
struct Spelling
{
    std::array<char, 8> letters{};
    std::size_t length = 0;

    std::string_view view() const { return {letters.data(), length}; }
};

// The other spellings of a reading: its initial, its final, or both put
// for their partners. A final pairs only as a whole (ban and bang, not
// bian and biang).
struct Spellings
{
    std::array<Spelling, 3> spellings;
    std::size_t count = 0;

    const Spelling *begin() const { return spellings.data(); }
    const Spelling *end() const { return spellings.data() + count; }
};

Spellings spellingsOf(std::string_view reading);

}  // namespace nivlo::search::FuzzyPinyin
