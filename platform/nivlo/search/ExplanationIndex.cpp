#include "nivlo/search/ExplanationIndex.h"

#include "nivlo/search/FoldedColumn.h"
#include "nivlo/search/Folding.h"
#include "nivlo/search/PinyinMatching.h"
#include "nivlo/search/Ranking.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace nivlo::search {

class SearchData
{
public:
    explicit SearchData(const std::vector<Entry> &entries)
    {
        std::size_t codeUnits = 0;
        std::size_t textUnits = 0;
        for (const Entry &entry : entries) {
            codeUnits += std::size_t(entry.code.size());
            textUnits += std::size_t(entry.text.size());
        }
        codes.reserve(entries.size(), codeUnits);
        texts.reserve(entries.size(), textUnits);
        pinyin.reserve(entries.size(), textUnits);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            codes.append(entries[i].code);
            texts.append(entries[i].text);
            pinyin.append(texts.at(i));
        }
    }

    FoldedColumn codes;
    FoldedColumn texts;
    PinyinColumn pinyin;
    PickRanking picks;
};

namespace {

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

void offerPinyin(BestMatches &best, std::size_t entry, PinyinMatch match)
{
    if (match == PinyinMatch::FromStart)
        best.offer(entry, MatchKind::PinyinFromStart);
    else if (match == PinyinMatch::Anywhere)
        best.offer(entry, MatchKind::Pinyin);
}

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

}  // namespace

ExplanationIndex::ExplanationIndex(std::vector<Entry> entries)
    : m_entries(std::move(entries)), m_data(std::make_unique<SearchData>(m_entries))
{
}

ExplanationIndex::~ExplanationIndex() = default;
ExplanationIndex::ExplanationIndex(ExplanationIndex &&) noexcept = default;
ExplanationIndex &ExplanationIndex::operator=(ExplanationIndex &&) noexcept = default;

void ExplanationIndex::setPicks(const std::vector<Pick> &picks)
{
    m_data->picks = PickRanking(picks, m_entries);
}

std::vector<Hit> ExplanationIndex::find(const QString &query, std::size_t limit) const
{
    const QString folded = foldForSearch(QStringView(query).trimmed());
    if (folded.isEmpty() || limit == 0)
        return {};
    std::vector<PinyinProbe> probes;
    for (std::string &form : pinyinFormsOf(folded))
        probes.emplace_back(std::move(form));

    BestMatches best(m_entries.size());
    m_data->codes.forEachWithPrefix(folded, [&](std::size_t entry, bool whole) {
        best.offer(entry, whole ? MatchKind::ExactCode : MatchKind::CodePrefix);
    });
    m_data->texts.forEachFirstOccurrence(folded, [&](std::size_t entry, qsizetype position) {
        best.offer(entry, position == 0 ? MatchKind::TextPrefix : MatchKind::Substring);
    });
    for (PinyinProbe &probe : probes)
        for (std::size_t i = 0; i < best.size(); ++i)
            if (best.improves(i, MatchKind::PinyinFromStart))
                offerPinyin(best, i, m_data->pinyin.match(i, probe));

    std::vector<Hit> hits = rankedHits(best, m_data->picks, limit);
    for (Hit &hit : hits)
        markSpans(hit, folded, probes);
    return hits;
}

void ExplanationIndex::markSpans(Hit &hit, const QString &folded,
                                 std::vector<PinyinProbe> &probes) const
{
    if (m_data->codes.at(hit.entry).startsWith(folded))
        hit.codeSpans.append({0, folded.size()});
    const qsizetype at = m_data->texts.at(hit.entry).indexOf(folded);
    if (at >= 0) {
        hit.textSpans.append({at, folded.size()});
        return;
    }
    for (PinyinProbe &probe : probes) {
        if (const std::optional<Span> span = m_data->pinyin.span(hit.entry, probe)) {
            hit.textSpans.append(*span);
            return;
        }
    }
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
