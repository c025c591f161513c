// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/search/ExplanationIndex.h"

#include <QHash>

#include <cstdint>

namespace nivlo::search {

// How a query met an entry, best first. Pinyin comes in grades, each with
// a match from the text's first character before one further on: modern
// readings as typed, then with fuzzy pairs, then archaic readings as typed
// and with fuzzy pairs.
enum class MatchKind : std::uint8_t {
    ExactCode,
    CodePrefix,
    TextPrefix,
    Substring,
    PinyinFromStart,
    Pinyin,
    FuzzyFromStart,
    Fuzzy,
    ArchaicFromStart,
    Archaic,
    ArchaicFuzzyFromStart,
    ArchaicFuzzy,
};

// How strictly a pinyin match held, from the strictest.
enum class PinyinGrade : std::uint8_t { Modern, ModernFuzzy, Archaic, ArchaicFuzzy };

MatchKind pinyinKind(PinyinGrade grade, bool fromStart);

// The standing of each picked entry in one user's history: frequency
// weighed by recency, a pick losing half its weight every 30 days.
class PickRanking
{
public:
    PickRanking() = default;
    // Picks of ids that no entry has are ignored; ids are the entries' ids
    // in library order.
    PickRanking(const std::vector<Pick> &picks, const std::vector<qint32> &ids);

    // The hit's score: its kind of match, and for the kinds below a code
    // prefix, whether (and how much) this user picks the entry. A pick lifts
    // a text or modern pinyin match above every other one of them; a fuzzy
    // or archaic match stays in its own tier, ahead of the unpicked ones.
    int score(MatchKind kind, std::size_t entry) const;

private:
    QHash<std::size_t, int> m_standing;
};

}  // namespace nivlo::search
