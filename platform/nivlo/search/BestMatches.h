// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/search/Ranking.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace nivlo::search {

// The best kind of match of every entry for one query; an entry that is
// not matched has none.
class BestMatches
{
public:
    explicit BestMatches(std::size_t entries) : m_kinds(entries, kNone) {}

    void offer(std::size_t entry, MatchKind kind)
    {
        m_kinds[entry] = std::min(m_kinds[entry], std::uint8_t(kind));
    }
    // The entry is not matched after all.
    void drop(std::size_t entry) { m_kinds[entry] = kNone; }
    bool isMatched(std::size_t entry) const { return m_kinds[entry] != kNone; }
    // Whether a match of that kind would rank the entry higher than it is.
    bool improves(std::size_t entry, MatchKind kind) const
    {
        return std::uint8_t(kind) < m_kinds[entry];
    }
    std::optional<MatchKind> kind(std::size_t entry) const
    {
        return isMatched(entry) ? std::optional(MatchKind(m_kinds[entry])) : std::nullopt;
    }
    std::size_t size() const { return m_kinds.size(); }

private:
    static constexpr std::uint8_t kNone = 0xFF;
    std::vector<std::uint8_t> m_kinds;
};

}  // namespace nivlo::search
