// SPDX-License-Identifier: Apache-2.0
#include "nivlo/search/LibraryColumns.h"

#include "nivlo/search/BestMatches.h"
#include "nivlo/search/QueryTerm.h"

namespace nivlo::search {

LibraryColumns::LibraryColumns(const std::vector<Entry> &entries)
{
    std::size_t codeUnits = 0;
    std::size_t textUnits = 0;
    for (const Entry &entry : entries) {
        codeUnits += std::size_t(entry.code.size());
        textUnits += std::size_t(entry.text.size());
    }
    m_codes.reserve(entries.size(), codeUnits);
    m_texts.reserve(entries.size(), textUnits);
    m_pinyin.reserve(entries.size(), textUnits);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        m_codes.append(entries[i].code);
        m_texts.append(entries[i].text);
        m_pinyin.append(m_texts.at(i));
    }
}

void LibraryColumns::offerAll(QueryTerm &term, BestMatches &best) const
{
    offerCodePrefix(term.folded(), best);
    m_texts.forEachFirstOccurrence(term.folded(), [&](std::size_t entry, qsizetype position) {
        best.offer(entry, position == 0 ? MatchKind::TextPrefix : MatchKind::Substring);
    });
    if (!term.hasPinyin())
        return;
    for (std::size_t i = 0; i < best.size(); ++i) {
        if (!best.improves(i, MatchKind::PinyinFromStart))
            continue;
        if (const std::optional<MatchKind> kind = pinyinKindOf(i, term, best.kind(i)))
            best.offer(i, *kind);
    }
}

std::optional<MatchKind> LibraryColumns::kindOf(std::size_t entry,
                                                QueryTerm &term,
                                                std::optional<MatchKind> bound) const
{
    const QStringView code = m_codes.at(entry);
    if (code.startsWith(term.folded()))
        return code.size() == term.folded().size() ? MatchKind::ExactCode : MatchKind::CodePrefix;
    const qsizetype at = m_texts.at(entry).indexOf(term.folded());
    if (at >= 0)
        return at == 0 ? MatchKind::TextPrefix : MatchKind::Substring;
    return pinyinKindOf(entry, term, bound);
}

void LibraryColumns::offerCodePrefix(QStringView folded, BestMatches &best) const
{
    m_codes.forEachWithPrefix(folded, [&](std::size_t entry, bool whole) {
        best.offer(entry, whole ? MatchKind::ExactCode : MatchKind::CodePrefix);
    });
}

std::optional<MatchKind> LibraryColumns::pinyinKindOf(std::size_t entry,
                                                      QueryTerm &term,
                                                      std::optional<MatchKind> bound) const
{
    if (!term.hasPinyin())
        return std::nullopt;
    // The loosest grade first: most entries do not match at all, and one
    // walk tells. Where its steps were those of a stricter grade, that
    // grade matches the same, without a walk of its own.
    const std::size_t loosest = term.gradeCount() - 1;
    std::uint8_t differs = 0;
    const PinyinMatch any = bestPinyin(entry, term.probes(loosest), differs);
    if (any == PinyinMatch::None)
        return std::nullopt;
    for (std::size_t g = 0; g < loosest; ++g) {
        if (!(differs & (1u << g)))
            return pinyinKind(term.grade(g), any == PinyinMatch::FromStart);
        if (bound && pinyinKind(term.grade(g), true) >= *bound)
            break;
        std::uint8_t unused = 0;
        const PinyinMatch match = bestPinyin(entry, term.probes(g), unused);
        if (match != PinyinMatch::None)
            return pinyinKind(term.grade(g), match == PinyinMatch::FromStart);
    }
    return pinyinKind(term.grade(loosest), any == PinyinMatch::FromStart);
}

PinyinMatch LibraryColumns::bestPinyin(std::size_t entry,
                                       std::span<PinyinProbe> probes,
                                       std::uint8_t &differs) const
{
    PinyinMatch best = PinyinMatch::None;
    for (PinyinProbe &probe : probes) {
        const PinyinMatch match = m_pinyin.match(entry, probe, differs);
        if (match == PinyinMatch::FromStart)
            return match;
        if (match == PinyinMatch::Anywhere)
            best = match;
    }
    return best;
}

void LibraryColumns::markSpans(Hit &hit, QueryTerm &term) const
{
    markCodePrefix(hit, term.folded());
    const qsizetype at = m_texts.at(hit.entry).indexOf(term.folded());
    if (at >= 0) {
        hit.textSpans.append({at, term.folded().size()});
        return;
    }
    // One walk tells whether there is a run to look for at all.
    std::uint8_t differs = 0;
    if (!term.hasPinyin() ||
        bestPinyin(hit.entry, term.probes(term.gradeCount() - 1), differs) == PinyinMatch::None)
        return;
    for (std::size_t g = 0; g < term.gradeCount(); ++g) {
        for (PinyinProbe &probe : term.probes(g)) {
            const QList<Span> spans = m_pinyin.spans(hit.entry, probe, hit.textSpans);
            if (!spans.isEmpty()) {
                hit.textSpans.append(spans);
                return;
            }
        }
    }
}

void LibraryColumns::markCodePrefix(Hit &hit, QStringView folded) const
{
    if (m_codes.at(hit.entry).startsWith(folded))
        hit.codeSpans.append({0, folded.size()});
}

}  // namespace nivlo::search
