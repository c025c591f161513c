// SPDX-License-Identifier: Apache-2.0
#include "nivlo/search/LibraryColumns.h"

#include "nivlo/search/BestMatches.h"
#include "nivlo/search/ParallelChunks.h"
#include "nivlo/search/QueryTerm.h"

#include <exception>

namespace nivlo::search {

void LibraryColumns::reserve(std::size_t entries, std::size_t codeUnits, std::size_t textUnits)
{
    // Pinyin is reserved by the units of the texts because it keeps one kind for each UTF-16 unit
    // of a text.
    m_codes.reserve(entries, codeUnits);
    m_texts.reserve(entries, textUnits);
    m_pinyin.reserve(entries, textUnits);
}

// Each column is made as long as it will be, then every chunk of the
// entries is folded into its place side by side.
void LibraryColumns::append(const EntrySource &entries, std::size_t first, std::size_t last)
{
    // Taken before the columns grow, since size() counts the new entries as soon as m_codes is
    // extended.
    const std::size_t base = size();
    std::vector<std::uint32_t> codeLengths;
    std::vector<std::uint32_t> textLengths;
    codeLengths.reserve(last - first);
    textLengths.reserve(last - first);
    QString scratch;
    for (std::size_t i = first; i < last; ++i) {
        codeLengths.push_back(std::uint32_t(entries.code(i, scratch).size()));
        textLengths.push_back(std::uint32_t(entries.text(i, scratch).size()));
    }
    // All growth comes before the chunks run. Each fill then writes only to its entry's own place,
    // whereas a column growing meanwhile could move its storage away under another thread.
    m_codes.extend(codeLengths);
    m_texts.extend(textLengths);
    m_pinyin.extend(textLengths);
    const std::size_t count = last - first;
    const std::size_t chunks = chunksFor(count);
    // One slot for each chunk lets the threads record failures without a lock. The exceptions have
    // to be caught inside the chunk because runChunks does not allow work to throw.
    std::vector<std::exception_ptr> failures(chunks);
    runChunks(chunks, [&](std::size_t chunk) {
        try {
            // Each chunk has strings of its own to hand to the source, so no two threads share
            // one.
            QString code;
            QString text;
            // The bounds of neighbouring chunks meet, whatever the remainder: 50001 entries in 2
            // chunks give 0 to 24999 and 25000 to 50000. With no entries there is one chunk with
            // an empty range.
            for (std::size_t i = count * chunk / chunks; i < count * (chunk + 1) / chunks; ++i) {
                m_codes.fill(base + i, entries.code(first + i, code));
                m_texts.fill(base + i, entries.text(first + i, text));
                // Reads the folded text back from m_texts, so it must follow that column's fill
                // for the same entry.
                m_pinyin.fill(base + i, m_texts.at(base + i));
            }
        } catch (...) {
            failures[chunk] = std::current_exception();
        }
    });
    // Reached only when all chunks have ended. If several failed, the exception of the lowest
    // chunk is the one raised.
    for (const std::exception_ptr &failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

void LibraryColumns::offerAll(QueryTerm &term, BestMatches &best) const
{
    // Codes and texts are offered before pinyin, so that the loop below can leave out entries for
    // which a pinyin match would be no improvement.
    offerCodePrefix(term.folded(), best);
    m_texts.forEachFirstOccurrence(term.folded(), best.from(), best.to(),
                                   [&](std::size_t entry, qsizetype position) {
                                       best.offer(entry, position == 0 ? MatchKind::TextPrefix
                                                                       : MatchKind::Substring);
                                   });
    if (!term.hasPinyin())
        return;
    for (std::size_t i = best.from(); i < best.to(); ++i) {
        if (!best.improves(i, MatchKind::PinyinFromStart))
            continue;
        // The kind the entry already has serves as the bound, which saves telling grades apart
        // that could not beat it.
        if (const std::optional<MatchKind> kind = pinyinKindOf(i, term, best.kind(i)))
            best.offer(i, *kind);
    }
}

// Tries code, text and pinyin in that order and returns the first that meets, so the costlier
// pinyin walk runs only for entries that the other two miss.
std::optional<MatchKind> LibraryColumns::kindOf(std::size_t entry,
                                                QueryTerm &term,
                                                std::optional<MatchKind> bound) const
{
    if (const std::optional<MatchKind> kind = codePrefixKind(entry, term.folded()))
        return kind;
    // indexOf gives the first occurrence, so 0 comes back whenever the text begins with the term,
    // even if it occurs again later.
    const qsizetype at = m_texts.at(entry).indexOf(term.folded());
    if (at >= 0)
        return at == 0 ? MatchKind::TextPrefix : MatchKind::Substring;
    return pinyinKindOf(entry, term, bound);
}

void LibraryColumns::offerCodePrefix(QStringView folded, BestMatches &best) const
{
    m_codes.forEachWithPrefix(folded, best.from(), best.to(), [&](std::size_t entry, bool whole) {
        best.offer(entry, whole ? MatchKind::ExactCode : MatchKind::CodePrefix);
    });
}

std::optional<MatchKind> LibraryColumns::codePrefixKind(std::size_t entry, QStringView folded) const
{
    const QStringView code = m_codes.at(entry);
    if (!code.startsWith(folded))
        return std::nullopt;
    // Once the code begins with the text, equal lengths mean that the two are equal.
    return code.size() == folded.size() ? MatchKind::ExactCode : MatchKind::CodePrefix;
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
    // Bit g is set when some character the walk met has other steps under grade g than under the
    // loosest.
    std::uint8_t differs = 0;
    const PinyinMatch any = bestPinyin(entry, term.probes(loosest), differs);
    if (any == PinyinMatch::None)
        return std::nullopt;
    for (std::size_t g = 0; g < loosest; ++g) {
        // With three grades and only bit 0 set, grade 0 needs its own walk; if that fails, grade 1
        // takes over the loosest grade's match without one.
        if (!(differs & (1u << g)))
            return pinyinKind(term.grade(g), any == PinyinMatch::FromStart);
        // Smaller kinds rank higher. If even a match from the start at this grade would not beat
        // the bound, the kind of the loosest grade is returned, though a stricter one might match.
        if (bound && pinyinKind(term.grade(g), true) >= *bound)
            break;
        // Kept apart from differs, whose bits must go on describing the loosest walk for the later
        // grades.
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
        // Nothing beats a match from the start, so the remaining probes are skipped. After a match
        // elsewhere they are still tried, and differs gathers the bits of all probes walked.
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
    // A term found in the text itself marks its first occurrence and leaves pinyin aside, the same
    // precedence as in kindOf.
    if (at >= 0) {
        hit.textSpans.append({at, term.folded().size()});
        return;
    }
    // One walk tells whether there is a run to look for at all.
    std::uint8_t differs = 0;
    if (!term.hasPinyin() ||
        bestPinyin(hit.entry, term.probes(term.gradeCount() - 1), differs) == PinyinMatch::None)
        return;
    // Goes from the strictest grade to the loosest, so the marks show the closest reading that
    // matches. The spans already in the hit are passed along so that a run clear of them is chosen
    // where there is one.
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
