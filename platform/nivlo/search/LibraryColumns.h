// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/search/ExplanationIndex.h"
#include "nivlo/search/FoldedColumn.h"
#include "nivlo/search/PinyinMatching.h"
#include "nivlo/search/Ranking.h"

#include <optional>
#include <span>

namespace nivlo::search {

class BestMatches;
class QueryTerm;

// The searchable columns of a library: every code and text folded, every
// text's pinyin; and how one term of a query meets an entry, by code
// prefix, text or pinyin.
class LibraryColumns
{
public:
    explicit LibraryColumns(const std::vector<Entry> &entries);

    // Offers every entry's best kind of match for the term, in one pass over
    // each column: the first term of a query.
    void offerAll(QueryTerm &term, BestMatches &best) const;
    // The best kind by which the term meets the entry, none when it does
    // not. Pinyin grades are told apart only while they could rank the
    // entry above bound.
    std::optional<MatchKind> kindOf(std::size_t entry,
                                    QueryTerm &term,
                                    std::optional<MatchKind> bound) const;
    // Offers the entries whose code begins with the folded text.
    void offerCodePrefix(QStringView folded, BestMatches &best) const;
    // Adds where the term meets the entry to the hit's spans; a pinyin run
    // that shows what another term has not is preferred.
    void markSpans(Hit &hit, QueryTerm &term) const;
    // Marks the code's beginning when it is the folded text.
    void markCodePrefix(Hit &hit, QStringView folded) const;

private:
    std::optional<MatchKind> pinyinKindOf(std::size_t entry,
                                          QueryTerm &term,
                                          std::optional<MatchKind> bound) const;
    // The best pinyin match of any of the probes; differs as PinyinColumn::match.
    PinyinMatch bestPinyin(std::size_t entry,
                           std::span<PinyinProbe> probes,
                           std::uint8_t &differs) const;

    FoldedColumn m_codes;
    FoldedColumn m_texts;
    PinyinColumn m_pinyin;
};

}  // namespace nivlo::search
