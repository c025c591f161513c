#pragma once

#include "nivlo/search/ExplanationIndex.h"

#include <QHash>

namespace nivlo::search {

// How a query met an entry, best first.
enum class MatchKind {
    ExactCode,
    CodePrefix,
    TextPrefix,
    Substring,
    PinyinFromStart,
    Pinyin,
};

// The standing of each picked entry in one user's history: frequency
// weighed by recency, a pick losing half its weight every 30 days.
class PickRanking
{
public:
    PickRanking() = default;
    // Picks of ids that no entry has are ignored.
    PickRanking(const std::vector<Pick> &picks, const std::vector<Entry> &entries);

    // The hit's score: its kind of match, and for the kinds below a code
    // prefix, whether (and how much) this user picks the entry.
    int score(MatchKind kind, std::size_t entry) const;

private:
    QHash<std::size_t, int> m_standing;
};

}  // namespace nivlo::search
