// SPDX-License-Identifier: Apache-2.0
#include "nivlo/search/PinyinTable.h"

#include "nivlo/search/PinyinData.h"

#include <algorithm>

namespace nivlo::search::PinyinTable {

using namespace PinyinData;

// A character's reading set is found by binary search over runs of consecutive code points. Its
// syllables are then walked by position, where one stored number holds both a syllable index and
// the archaic flag.
std::uint16_t readingSetOf(char32_t character)
{
    const Run *end = kRuns + kRunCount;
    const Run *run = std::upper_bound(kRuns, end, character,
                                      [](char32_t c, const Run &r) { return c < r.first; });
    if (run == kRuns)
        return 0;
    --run;
    const std::uint32_t offset = character - run->first;
    return offset < run->count ? kRunSets[run->offset + offset] : 0;
}

std::uint16_t readingSetCount()
{
    return kSetCount;
}

std::uint32_t readingsBegin(std::uint16_t set)
{
    return kSetStart[set];
}

std::uint32_t readingsEnd(std::uint16_t set)
{
    // The next set's start serves as this one's end, so kSetStart[set + 1] must exist for the last
    // set too.
    return kSetStart[set + 1];
}

std::string_view readingAt(std::uint32_t position)
{
    const std::uint16_t syllable = kSetSyllables[position] & std::uint16_t(~kArchaic);
    return std::string_view(kSyllableText + kSyllableStart[syllable]);
}

bool isModernAt(std::uint32_t position)
{
    return (kSetSyllables[position] & kArchaic) == 0;
}

}  // namespace nivlo::search::PinyinTable
