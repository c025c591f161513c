// SPDX-License-Identifier: Apache-2.0
#include "nivlo/search/ExplanationIndex.h"

#include "nivlo/search/BestMatches.h"
#include "nivlo/search/Folding.h"
#include "nivlo/search/LibraryColumns.h"
#include "nivlo/search/ParallelChunks.h"
#include "nivlo/search/PinyinMatching.h"
#include "nivlo/search/QueryTerm.h"
#include "nivlo/search/Ranking.h"

#include <algorithm>
#include <optional>

namespace nivlo::search {

// An entry that a query matched, and how.
struct MatchedEntry
{
    std::uint32_t entry;
    MatchKind kind;
};

namespace {

// The entries of a vector, as an index reads them.
class EntryVector : public EntrySource
{
public:
    explicit EntryVector(const std::vector<Entry> &entries) : m_entries(entries) {}
    std::size_t size() const override { return m_entries.size(); }
    qint32 id(std::size_t entry) const override { return m_entries[entry].id; }
    QStringView code(std::size_t entry, QString &) const override { return m_entries[entry].code; }
    QStringView text(std::size_t entry, QString &) const override { return m_entries[entry].text; }

private:
    const std::vector<Entry> &m_entries;
};

// The best hits, at most limit of them, by score and then in library order.
std::vector<Hit> rankedHits(const std::vector<MatchedEntry> &matched,
                            const PickRanking &picks,
                            std::size_t limit)
{
    struct Ranked
    {
        int score;
        std::size_t entry;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(matched.size());
    for (const MatchedEntry &m : matched)
        ranked.push_back({picks.score(m.kind, m.entry), m.entry});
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

// The entries of one chunk of the library that the terms match, in order:
// the first term looked for in each column in one pass, every further term
// only in the entries matched so far, an entry ranking by its best term; a
// code with blanks in it is found by the whole query as well.
void matchRange(const LibraryColumns &columns,
                QStringView folded,
                std::vector<QueryTerm> &terms,
                std::size_t from,
                std::size_t to,
                std::vector<MatchedEntry> &matched)
{
    BestMatches best(from, to);
    columns.offerAll(terms.front(), best);
    for (auto term = terms.begin() + 1; term != terms.end(); ++term) {
        for (std::size_t i = from; i < to; ++i) {
            if (!best.isMatched(i))
                continue;
            if (const std::optional<MatchKind> kind = columns.kindOf(i, *term, best.kind(i)))
                best.offer(i, *kind);
            else
                best.drop(i);
        }
    }
    if (terms.size() > 1)
        columns.offerCodePrefix(folded, best);
    for (std::size_t i = from; i < to; ++i)
        if (const std::optional<MatchKind> kind = best.kind(i))
            matched.push_back({std::uint32_t(i), *kind});
}

// The same for some entries of the library, each on its own.
void matchAmong(const LibraryColumns &columns,
                QStringView folded,
                std::vector<QueryTerm> &terms,
                const std::uint32_t *first,
                const std::uint32_t *last,
                std::vector<MatchedEntry> &matched)
{
    for (const std::uint32_t *entry = first; entry != last; ++entry) {
        std::optional<MatchKind> best;
        for (QueryTerm &term : terms) {
            const std::optional<MatchKind> kind = columns.kindOf(*entry, term, best);
            if (!kind) {
                best.reset();
                break;
            }
            best = best ? std::min(*best, *kind) : *kind;
        }
        if (terms.size() > 1)
            if (const std::optional<MatchKind> whole = columns.codePrefixKind(*entry, folded))
                best = best ? std::min(*best, *whole) : *whole;
        if (best)
            matched.push_back({*entry, *best});
    }
}

}  // namespace

ExplanationIndex::ExplanationIndex()
    : m_columns(std::make_unique<LibraryColumns>())
    , m_picks(std::make_unique<PickRanking>())
{}

ExplanationIndex::ExplanationIndex(const EntrySource &entries) : ExplanationIndex()
{
    IndexBuilder builder(entries);
    builder.build(entries.size());
    *this = builder.take();
}

ExplanationIndex::ExplanationIndex(const std::vector<Entry> &entries)
    : ExplanationIndex(EntryVector(entries))
{}

ExplanationIndex::~ExplanationIndex() = default;
ExplanationIndex::ExplanationIndex(ExplanationIndex &&) noexcept = default;
ExplanationIndex &ExplanationIndex::operator=(ExplanationIndex &&) noexcept = default;

void ExplanationIndex::setPicks(const std::vector<Pick> &picks)
{
    *m_picks = PickRanking(picks, m_ids);
}

std::vector<Hit> ExplanationIndex::find(const QString &query,
                                        std::size_t limit,
                                        const FindOptions &options) const
{
    return find(foldForSearch(QStringView(query).trimmed()), limit, options, nullptr, nullptr);
}

std::vector<Hit> ExplanationIndex::find(QStringView folded,
                                        std::size_t limit,
                                        const FindOptions &options,
                                        const std::vector<std::uint32_t> *among,
                                        std::vector<std::uint32_t> *matched) const
{
    std::vector<QueryTerm> terms = termsOf(folded, options.fuzzyPinyin);
    if (terms.empty())
        return {};
    const std::vector<MatchedEntry> found = matches(folded, terms, among);
    if (matched) {
        matched->clear();
        matched->reserve(found.size());
        for (const MatchedEntry &m : found)
            matched->push_back(m.entry);
    }
    if (limit == 0)
        return {};
    std::vector<Hit> hits = rankedHits(found, *m_picks, limit);
    for (Hit &hit : hits)
        markSpans(hit, folded, terms);
    return hits;
}

// Every entry that the terms match, in library order, the library (or the
// entries given) split into chunks that are searched side by side, each
// with terms of its own, whose probes learn as they go.
std::vector<MatchedEntry> ExplanationIndex::matches(QStringView folded,
                                                    std::vector<QueryTerm> &terms,
                                                    const std::vector<std::uint32_t> *among) const
{
    const std::size_t entries = among ? among->size() : size();
    const std::size_t chunks = chunksFor(entries);
    std::vector<std::vector<MatchedEntry>> found(chunks);
    // The probes learn while they search: every chunk after the first gets
    // its own copy, made before the first starts changing them.
    std::vector<std::vector<QueryTerm>> ownTerms(chunks - 1, terms);
    runChunks(chunks, [&](std::size_t chunk) {
        std::vector<QueryTerm> &chunkTerms = chunk == 0 ? terms : ownTerms[chunk - 1];
        const std::size_t from = entries * chunk / chunks;
        const std::size_t to = entries * (chunk + 1) / chunks;
        if (among)
            matchAmong(*m_columns, folded, chunkTerms, among->data() + from, among->data() + to,
                       found[chunk]);
        else
            matchRange(*m_columns, folded, chunkTerms, from, to, found[chunk]);
    });
    if (chunks == 1)
        return std::move(found.front());
    std::size_t total = 0;
    for (const std::vector<MatchedEntry> &part : found)
        total += part.size();
    std::vector<MatchedEntry> all;
    all.reserve(total);
    for (const std::vector<MatchedEntry> &part : found)
        all.insert(all.end(), part.begin(), part.end());
    return all;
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

IndexBuilder::IndexBuilder(const EntrySource &entries) : m_entries(entries)
{}

IndexBuilder::~IndexBuilder() = default;

bool IndexBuilder::build(std::size_t count)
{
    std::vector<qint32> &ids = m_index.m_ids;
    LibraryColumns &columns = *m_index.m_columns;
    QString code;
    QString text;
    if (ids.empty() && m_entries.size() > 0) {
        // The columns are made as large as they will be at once.
        std::size_t codeUnits = 0;
        std::size_t textUnits = 0;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            codeUnits += std::size_t(m_entries.code(i, code).size());
            textUnits += std::size_t(m_entries.text(i, text).size());
        }
        ids.reserve(m_entries.size());
        columns.reserve(m_entries.size(), codeUnits, textUnits);
    }
    const std::size_t first = ids.size();
    const std::size_t end = std::min(m_entries.size(), first + count);
    columns.append(m_entries, first, end);
    for (std::size_t i = first; i < end; ++i)
        ids.push_back(m_entries.id(i));
    return isDone();
}

bool IndexBuilder::isDone() const
{
    return m_index.m_ids.size() == m_entries.size();
}

ExplanationIndex IndexBuilder::take()
{
    return std::move(m_index);
}

TypingSearch::TypingSearch(const ExplanationIndex &index) : m_index(index)
{}

std::vector<Hit> TypingSearch::find(const QString &query,
                                    std::size_t limit,
                                    const FindOptions &options)
{
    const QString folded = foldForSearch(QStringView(query).trimmed());
    const bool extends = m_narrows && options.fuzzyPinyin == m_fuzzy && !m_folded.isEmpty() &&
                         folded.startsWith(m_folded);
    std::vector<std::uint32_t> matched;
    std::vector<Hit> hits =
        m_index.find(folded, limit, options, extends ? &m_matched : nullptr, &matched);
    m_matched = std::move(matched);
    m_folded = folded;
    m_fuzzy = options.fuzzyPinyin;
    // A term of apostrophes alone has no pinyin, but one with a letter after
    // them may: what it matched does not bound what its extensions match.
    const std::vector<QStringView> terms = termTextsOf(m_folded);
    m_narrows = !terms.empty() && std::none_of(terms.begin(), terms.end(), gainsPinyinWhenExtended);
    return hits;
}

}  // namespace nivlo::search
