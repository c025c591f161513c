// SPDX-License-Identifier: Apache-2.0
#include "nivlo/search/Ranking.h"

#include <algorithm>
#include <cmath>

namespace nivlo::search {

namespace {

constexpr int kTierWidth = 1'000'000;
constexpr double kHalfLifeMSecs = 30.0 * 24 * 3600 * 1000;
// Standings are kept to two decimals of a pick.
constexpr double kStandingScale = 100.0;

// The tiers from the top: exact code, code prefix, picked, then the rest.
constexpr int kPickedTier = 11;

constexpr int tierOf(MatchKind kind)
{
    switch (kind) {
        case MatchKind::ExactCode:
            return 13;
        case MatchKind::CodePrefix:
            return 12;
        default:
            // TextPrefix is 10, ArchaicFuzzy 1.
            return 10 - (int(kind) - int(MatchKind::TextPrefix));
    }
}

// The tiers that a pick lifts into the picked tier.
constexpr int kLiftedTier = tierOf(MatchKind::Pinyin);

}  // namespace

PickRanking::PickRanking(const std::vector<Pick> &picks, const std::vector<qint32> &ids)
{
    // Weights are measured from the newest pick: the order they give does not
    // depend on the time of the search.
    qint64 newest = 0;
    for (const Pick &pick : picks)
        newest = std::max(newest, pick.lastPickedMSecsSinceEpoch);
    QHash<qint32, int> standingOfId;
    for (const Pick &pick : picks) {
        if (pick.count <= 0)
            continue;
        const double age = double(newest - pick.lastPickedMSecsSinceEpoch);
        const double weight = pick.count * std::exp2(-age / kHalfLifeMSecs);
        // Every pick counts for at least one point, so an old pick still
        // ranks above an entry never picked.
        const int standing = int(std::clamp(weight * kStandingScale, 1.0, kTierWidth - 1.0));
        standingOfId.insert(pick.id, std::max(standing, standingOfId.value(pick.id)));
    }
    if (standingOfId.isEmpty())
        return;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto standing = standingOfId.constFind(ids[i]);
        if (standing != standingOfId.cend())
            m_standing.insert(i, *standing);
    }
}

MatchKind pinyinKind(PinyinGrade grade, bool fromStart)
{
    return MatchKind(int(MatchKind::PinyinFromStart) + 2 * int(grade) + (fromStart ? 0 : 1));
}

int PickRanking::score(MatchKind kind, std::size_t entry) const
{
    const int tier = tierOf(kind);
    if (tier < kPickedTier) {
        const auto standing = m_standing.constFind(entry);
        if (standing != m_standing.cend())
            return (tier >= kLiftedTier ? kPickedTier * kTierWidth : tier * kTierWidth) + *standing;
    }
    return tier * kTierWidth;
}

}  // namespace nivlo::search
