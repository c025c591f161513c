#include "nivlo/search/ExplanationIndex.h"

#include "nivlo/search/BestMatches.h"
#include "nivlo/search/Folding.h"
#include "nivlo/search/LibraryColumns.h"
#include "nivlo/search/QueryTerm.h"
#include "nivlo/search/Ranking.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace nivlo::search {

namespace {

// The best hits, at most limit of them, by score and then in library order.
std::vector<Hit> rankedHits(const BestMatches &best, const PickRanking &picks, std::size_t limit)
{
    struct Ranked
    {
        int score;
        std::size_t entry;
    };
    std::vector<Ranked> ranked;
    for (std::size_t i = 0; i < best.size(); ++i)
        if (const std::optional<MatchKind> kind = best.kind(i))
            ranked.push_back({picks.score(*kind, i), i});
    const auto end = ranked.begin() + qsizetype(std::min(limit, ranked.size()));
    std::partial_sort(ranked.begin(), end, ranked.end(), [](const Ranked &a, const Ranked &b) {
        return a.score != b.score ? a.score > b.score : a.entry < b.entry;
    });
    std::vector<Hit> hits;
    hits.reserve(std::size_t(end - ranked.begin()));
    for (auto it = ranked.begin(); it != end; ++it)
        hits.push_back({it->entry, it->score, {}, {}});
    return hits;
}

// Spans in order, those that overlap or touch made one.
QList<Span> merged(QList<Span> spans)
{
    std::sort(spans.begin(), spans.end(),
              [](const Span &a, const Span &b) { return a.start < b.start; });
    QList<Span> result;
    for (const Span &span : spans) {
        if (!result.isEmpty() && span.start <= result.back().start + result.back().length)
            result.back().length =
                std::max(result.back().length, span.start + span.length - result.back().start);
        else
            result.append(span);
    }
    return result;
}

}  // namespace

ExplanationIndex::ExplanationIndex(std::vector<Entry> entries)
    : m_entries(std::move(entries))
    , m_columns(std::make_unique<LibraryColumns>(m_entries))
    , m_picks(std::make_unique<PickRanking>())
{}

ExplanationIndex::~ExplanationIndex() = default;
ExplanationIndex::ExplanationIndex(ExplanationIndex &&) noexcept = default;
ExplanationIndex &ExplanationIndex::operator=(ExplanationIndex &&) noexcept = default;

void ExplanationIndex::setPicks(const std::vector<Pick> &picks)
{
    *m_picks = PickRanking(picks, m_entries);
}

std::vector<Hit> ExplanationIndex::find(const QString &query,
                                        std::size_t limit,
                                        const FindOptions &options) const
{
    const QString folded = foldForSearch(QStringView(query).trimmed());
    std::vector<QueryTerm> terms = termsOf(folded, options.fuzzyPinyin);
    if (terms.empty() || limit == 0)
        return {};

    BestMatches best(m_entries.size());
    m_columns->offerAll(terms.front(), best);
    // Every further term narrows what the first found; an entry ranks by
    // its best term.
    for (auto term = terms.begin() + 1; term != terms.end(); ++term) {
        for (std::size_t i = 0; i < best.size(); ++i) {
            if (!best.isMatched(i))
                continue;
            if (const std::optional<MatchKind> kind = m_columns->kindOf(i, *term, best.kind(i)))
                best.offer(i, *kind);
            else
                best.drop(i);
        }
    }
    // A code with blanks in it is found by the whole query as well.
    if (terms.size() > 1)
        m_columns->offerCodePrefix(folded, best);

    std::vector<Hit> hits = rankedHits(best, *m_picks, limit);
    for (Hit &hit : hits)
        markSpans(hit, folded, terms);
    return hits;
}

void ExplanationIndex::markSpans(Hit &hit, QStringView folded, std::vector<QueryTerm> &terms) const
{
    if (terms.size() > 1)
        m_columns->markCodePrefix(hit, folded);
    for (QueryTerm &term : terms)
        m_columns->markSpans(hit, term);
    hit.codeSpans = merged(std::move(hit.codeSpans));
    hit.textSpans = merged(std::move(hit.textSpans));
}

const Entry &ExplanationIndex::entry(std::size_t index) const
{
    if (index >= m_entries.size())
        throw std::out_of_range("ExplanationIndex::entry");
    return m_entries[index];
}

std::size_t ExplanationIndex::size() const
{
    return m_entries.size();
}

}  // namespace nivlo::search
