// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>

// The pinyin reading table that the build generates from the Unihan readings
// (search/generate_pinyin_table.py). Read it through PinyinTable.
namespace nivlo::search::PinyinData {

// Consecutive characters, each with its reading set (0 for none).
struct Run
{
    std::uint32_t first;
    std::uint32_t count;
    std::uint32_t offset;  // into kRunSets
};

// Syllables without tones (ü as v), each ended by a NUL.
extern const char kSyllableText[];
extern const std::uint16_t kSyllableCount;
extern const std::uint16_t kSyllableStart[];
// Reading sets: the syllables of set s are kSetSyllables[kSetStart[s] .. kSetStart[s + 1]),
// each a syllable number with kArchaic set where no modern source gives the reading.
inline constexpr std::uint16_t kArchaic = 0x8000;
extern const std::uint16_t kSetCount;
extern const std::uint32_t kSetStart[];
extern const std::uint16_t kSetSyllables[];
// Runs by first character.
extern const std::uint32_t kRunCount;
extern const Run kRuns[];
extern const std::uint16_t kRunSets[];

}  // namespace nivlo::search::PinyinData
