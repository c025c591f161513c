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
    // Makes room for that many entries with codes and texts of that many
    // UTF-16 units in all.
    void reserve(std::size_t entries, std::size_t codeUnits, std::size_t textUnits);
    // Adds the entries from first to before last of the source, many of
    // them on several cores at once. What the source raises is raised here,
    // the columns then unfit for use.
    void append(const EntrySource &entries, std::size_t first, std::size_t last);
    std::size_t size() const { return m_codes.size(); }

    // Offers the best kind of match for the term of every entry that best
    // covers, in one pass over each column: the first term of a query.
    void offerAll(QueryTerm &term, BestMatches &best) const;
    // The best kind by which the term meets the entry, none when it does
    // not. Pinyin grades are told apart only while they could rank the
    // entry above bound.
    std::optional<MatchKind> kindOf(std::size_t entry,
                                    QueryTerm &term,
                                    std::optional<MatchKind> bound) const;
    // Offers the entries that best covers whose code begins with the folded text.
    void offerCodePrefix(QStringView folded, BestMatches &best) const;
    // How an entry whose code begins with the folded text meets it, none
    // where it does not.
    std::optional<MatchKind> codePrefixKind(std::size_t entry, QStringView folded) const;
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
