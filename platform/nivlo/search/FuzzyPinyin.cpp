// SPDX-License-Identifier: Apache-2.0
#include "nivlo/search/FuzzyPinyin.h"

namespace nivlo::search::FuzzyPinyin {

namespace {

using Pair = std::array<std::string_view, 2>;

// Parts are compared whole and no part stands in two pairs, so the first hit in either table is
// the only one.
constexpr Pair kInitials[] = {{"zh", "z"}, {"ch", "c"}, {"sh", "s"}, {"n", "l"}, {"f", "h"}};
constexpr Pair kFinals[] = {{"an", "ang"}, {"en", "eng"}, {"in", "ing"}};

// The initial of a reading: zh, ch, sh or one consonant (y and w count), or none.
std::size_t initialLength(std::string_view reading)
{
    constexpr std::string_view kConsonants = "bpmfdtnlgkhjqxrzcsyw";
    // The two-letter initials must be tried first: zhang cut after z would leave hang, and the
    // partner zh would then make zhhang.
    if (reading.size() >= 2 && reading[1] == 'h' &&
        std::string_view("zcs").find(reading[0]) != std::string_view::npos)
        return 2;
    // A reading such as an has no initial. Its whole length is then the final, which can still
    // pair and give ang.
    return !reading.empty() && kConsonants.find(reading[0]) != std::string_view::npos ? 1 : 0;
}

// The partner of a part of a reading; empty for none.
template<std::size_t N>
std::string_view partnerOf(std::string_view part, const Pair (&pairs)[N])
{
    for (const Pair &pair : pairs) {
        if (part == pair[0])
            return pair[1];
        if (part == pair[1])
            return pair[0];
    }
    // The empty initial ends up here too, since no pair holds an empty part.
    return {};
}

Spelling spelled(std::string_view initial, std::string_view final)
{
    Spelling spelling;
    // The two parts together must fit the eight letters of a Spelling.
    for (const std::string_view part : {initial, final})
        for (const char c : part)
            spelling.letters[spelling.length++] = c;
    return spelling;
}

}  // namespace

// Splits the reading once, then joins each partner found with the other half. For zhen that gives
// zen, zheng and zeng; for ka, where neither half has a partner, the count stays 0. The reading
// itself is not among the results.
Spellings spellingsOf(std::string_view reading)
{
    const std::string_view initial = reading.substr(0, initialLength(reading));
    const std::string_view final = reading.substr(initial.size());
    const std::string_view otherInitial = partnerOf(initial, kInitials);
    const std::string_view otherFinal = partnerOf(final, kFinals);
    Spellings result;
    if (!otherInitial.empty())
        result.spellings[result.count++] = spelled(otherInitial, final);
    if (!otherFinal.empty())
        result.spellings[result.count++] = spelled(initial, otherFinal);
    if (!otherInitial.empty() && !otherFinal.empty())
        result.spellings[result.count++] = spelled(otherInitial, otherFinal);
    return result;
}

}  // namespace nivlo::search::FuzzyPinyin
