// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/search/Ranking.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace nivlo::search {

// The best kind of match for one query of every entry from one to
// another; an entry that is not matched has none.
class BestMatches
{
public:
    BestMatches(std::size_t from, std::size_t to) : m_from(from), m_kinds(to - from, kNone) {}

    void offer(std::size_t entry, MatchKind kind)
    {
        std::uint8_t &best = m_kinds[entry - m_from];
        best = std::min(best, std::uint8_t(kind));
    }
    // The entry is not matched after all.
    void drop(std::size_t entry) { m_kinds[entry - m_from] = kNone; }
    bool isMatched(std::size_t entry) const { return m_kinds[entry - m_from] != kNone; }
    // Whether a match of that kind would rank the entry higher than it is.
    bool improves(std::size_t entry, MatchKind kind) const
    {
        return std::uint8_t(kind) < m_kinds[entry - m_from];
    }
    std::optional<MatchKind> kind(std::size_t entry) const
    {
        return isMatched(entry) ? std::optional(MatchKind(m_kinds[entry - m_from])) : std::nullopt;
    }
    std::size_t from() const { return m_from; }
    std::size_t to() const { return m_from + m_kinds.size(); }

private:
    static constexpr std::uint8_t kNone = 0xFF;
    std::size_t m_from;
    std::vector<std::uint8_t> m_kinds;
};

}  // namespace nivlo::search
