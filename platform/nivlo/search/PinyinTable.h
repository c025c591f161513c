// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <string_view>

namespace nivlo::search {

// Every Mandarin reading of every character that has one, from the Unihan
// readings (see docs/search.md), each marked modern (a modern dictionary
// gives it) or archaic. Characters with the same readings share a reading
// set; set 0 is "no reading".
namespace PinyinTable {

std::uint16_t readingSetOf(char32_t character);
std::uint16_t readingSetCount();

// Calls visit(std::string_view syllable, bool modern) for each reading of
// the set: lower case, tones dropped, ü written v.
template<class Visit>
void forEachReading(std::uint16_t set, Visit &&visit);

// The table's own access, for forEachReading.
std::uint32_t readingsBegin(std::uint16_t set);
std::uint32_t readingsEnd(std::uint16_t set);
std::string_view readingAt(std::uint32_t position);
bool isModernAt(std::uint32_t position);

template<class Visit>
void forEachReading(std::uint16_t set, Visit &&visit)
{
    for (std::uint32_t i = readingsBegin(set); i < readingsEnd(set); ++i)
        visit(readingAt(i), isModernAt(i));
}

}  // namespace PinyinTable

}  // namespace nivlo::search
