#pragma once

#include "nivlo/SearchExport.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

// Find-as-you-type over the explanation library: one matcher and one ranking
// for the library window and the program. Qt Core and ICU only, so that the
// component and the reference host can both use it.
namespace nivlo::search {

// One explanation as the library lists it; entries are given in library order.
struct Entry
{
    qint32 id = 0;
    QString code;
    QString text;
    QString groupName;
};

// How often and when one user last picked an explanation.
struct Pick
{
    qint32 id = 0;
    qint32 count = 0;
    qint64 lastPickedMSecsSinceEpoch = 0;
};

// A matched run of UTF-16 units in the original code or text.
struct Span
{
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const Span &, const Span &) = default;
};

// One match: entry is an index into the index's entries; a higher score ranks first.
struct Hit
{
    std::size_t entry = 0;
    int score = 0;
    QList<Span> codeSpans;
    QList<Span> textSpans;
};

// How a query is matched beyond what every search does.
struct FindOptions
{
    // Fuzzy pinyin: z/zh, c/ch, s/sh, n/l, f/h, an/ang, en/eng and in/ing
    // stand for each other; such matches rank below the exact ones.
    bool fuzzyPinyin = false;
};

class LibraryColumns;
class PickRanking;
class QueryTerm;

// The searchable form of a library, built once when the library is loaded.
//
// A query term matches an entry when it is a prefix of the code, a
// substring of the text, or the text's pinyin: initials or whole syllables
// (tones optional) of a run of its characters, passing over blanks and
// punctuation, any reading of a polyphonic character counting. A query of
// several terms separated by blanks finds the entries that every term
// matches, in any order. Case, full-width forms and traditional characters
// are folded on both sides. Hits rank by the best kind of match of any term
// (exact code, code prefix, this user's picks, text prefix, substring,
// pinyin by modern readings, fuzzy pinyin, pinyin by archaic readings),
// ties in library order.
class NIVLO_SEARCH_EXPORT ExplanationIndex
{
public:
    explicit ExplanationIndex(std::vector<Entry> entries);
    ~ExplanationIndex();
    ExplanationIndex(ExplanationIndex &&) noexcept;
    ExplanationIndex &operator=(ExplanationIndex &&) noexcept;

    // Replaces the pick history that ranks this user's explanations; picks
    // of ids that are not in the library are ignored.
    void setPicks(const std::vector<Pick> &picks);
    // At most limit hits, best first; an empty or blank query finds nothing.
    std::vector<Hit> find(const QString &query,
                          std::size_t limit,
                          const FindOptions &options = {}) const;

    const Entry &entry(std::size_t index) const;
    std::size_t size() const;

private:
    void markSpans(Hit &hit, QStringView folded, std::vector<QueryTerm> &terms) const;

    std::vector<Entry> m_entries;
    std::unique_ptr<LibraryColumns> m_columns;
    std::unique_ptr<PickRanking> m_picks;
};

}  // namespace nivlo::search
