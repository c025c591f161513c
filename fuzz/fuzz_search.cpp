// SPDX-License-Identifier: Apache-2.0
// The library search over any small library (codes and texts of any UTF-16
// units: lone surrogates, controls, every plane) and any query. find never
// raises; it returns at most the limit, each entry once, best first and ties
// in library order; every span lies inside its original code or text; and it
// finds every entry whose folded code starts with, or whose folded text
// holds, the trimmed and folded query, an exact code first of all. Typed a
// unit at a time into a TypingSearch, each prefix of the query finds
// exactly what find finds.
#include "fuzz/support/FuzzInput.h"
#include "nivlo/search/ExplanationIndex.h"
#include "nivlo/search/Folding.h"

#include <cstdlib>
#include <set>

using namespace nivlo;
using search::foldForSearch;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void requireInside(const QList<search::Span> &spans, const QString &original)
{
    for (const search::Span &span : spans)
        require(span.start >= 0 && span.length > 0 && span.start + span.length <= original.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::FuzzInput input(data, size);
    const QString query = input.text();
    const std::size_t limit = input.byte() % 10;
    std::vector<search::Entry> entries;
    for (int count = input.byte() % 8; count > 0; --count)
        entries.push_back({qint32(entries.size() + 1), input.text(), input.text(), QString()});
    search::ExplanationIndex index(entries);
    index.setPicks({{qint32(input.byte() % 8), 1 + input.byte(), input.int32()}});

    const std::vector<search::Hit> hits = index.find(query, limit);
    require(hits.size() <= limit);
    std::set<std::size_t> seen;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        require(hits[i].entry < entries.size() && seen.insert(hits[i].entry).second);
        if (i > 0)
            require(hits[i - 1].score > hits[i].score ||
                    (hits[i - 1].score == hits[i].score && hits[i - 1].entry < hits[i].entry));
        requireInside(hits[i].codeSpans, entries[hits[i].entry].code);
        requireInside(hits[i].textSpans, entries[hits[i].entry].text);
    }

    search::TypingSearch typing(index);
    for (qsizetype typed = 1; typed <= query.size(); ++typed) {
        const std::vector<search::Hit> keyed = typing.find(query.left(typed), limit);
        const std::vector<search::Hit> whole = index.find(query.left(typed), limit);
        require(keyed.size() == whole.size());
        for (std::size_t i = 0; i < keyed.size(); ++i)
            require(keyed[i].entry == whole[i].entry && keyed[i].score == whole[i].score &&
                    keyed[i].codeSpans == whole[i].codeSpans &&
                    keyed[i].textSpans == whole[i].textSpans);
    }

    const QString folded = foldForSearch(QStringView(query).trimmed());
    const std::vector<search::Hit> all = index.find(query, entries.size());
    if (folded.isEmpty()) {
        require(all.empty());
        return 0;
    }
    std::set<std::size_t> found;
    for (const search::Hit &hit : all)
        found.insert(hit.entry);
    bool exactSeen = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString code = foldForSearch(entries[i].code);
        const QString text = foldForSearch(entries[i].text);
        if (code.startsWith(folded) || text.contains(folded))
            require(found.count(i) == 1);
        exactSeen = exactSeen || code == folded;
    }
    if (exactSeen)
        require(foldForSearch(entries[all.front().entry].code) == folded);
    return 0;
}
