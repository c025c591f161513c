// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/SearchExport.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Find-as-you-type over the explanation library: one matcher and one ranking
// for the library window and the program. Qt Core and ICU only, so that the
// component and the reference host can both use it.
namespace nivlo::search {

// One explanation as the library lists it; entries are given in library order.
struct NIVLO_SEARCH_EXPORT Entry
{
    qint32 id = 0;
    QString code;
    QString text;
    QString groupName;
};

// How often and when one user last picked an explanation.
struct NIVLO_SEARCH_EXPORT Pick
{
    qint32 id = 0;
    qint32 count = 0;
    qint64 lastPickedMSecsSinceEpoch = 0;
};

// A matched run of UTF-16 units in the original code or text.
struct NIVLO_SEARCH_EXPORT Span
{
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const Span &, const Span &) = default;
};

// One match: entry is an index into the index's entries; a higher score ranks first.
struct NIVLO_SEARCH_EXPORT Hit
{
    std::size_t entry = 0;
    int score = 0;
    QList<Span> codeSpans;
    QList<Span> textSpans;
};

// How a query is matched beyond what every search does.
struct NIVLO_SEARCH_EXPORT FindOptions
{
    // Fuzzy pinyin: z/zh, c/ch, s/sh, n/l, f/h, an/ang, en/eng and in/ing
    // stand for each other; such matches rank below the exact ones.
    bool fuzzyPinyin = false;
};

// What an index is built from: every explanation's id, code and text, in
// library order. The index reads them while it is built and keeps none of
// them: a caller keeps its explanations as it likes and finds a hit's by
// its position. A large library is read from several threads at once,
// each with scratch of its own; nothing else may change the entries then.
class NIVLO_SEARCH_EXPORT EntrySource
{
public:
    virtual ~EntrySource() = default;
    virtual std::size_t size() const = 0;
    virtual qint32 id(std::size_t entry) const = 0;
    // The entry's code and text, viewed where the source keeps them, or
    // made in scratch; the index reads each view before it asks again.
    virtual QStringView code(std::size_t entry, QString &scratch) const = 0;
    virtual QStringView text(std::size_t entry, QString &scratch) const = 0;
};

class IndexBuilder;
class LibraryColumns;
class PickRanking;
class QueryTerm;
class TypingSearch;
struct MatchedEntry;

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
// ties in library order. A query over a large library is looked for on
// several cores at once; the call returns when it is done.
class NIVLO_SEARCH_EXPORT ExplanationIndex
{
public:
    explicit ExplanationIndex(const EntrySource &entries);
    explicit ExplanationIndex(const std::vector<Entry> &entries);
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

    std::size_t size() const { return m_ids.size(); }
    qint32 id(std::size_t entry) const { return m_ids[entry]; }

private:
    friend class IndexBuilder;
    friend class TypingSearch;

    ExplanationIndex();
    // find, looking only among the entries given (every entry that the query
    // can match among them, in library order) when there are some; every
    // entry that it matched goes into matched, in library order, when asked.
    std::vector<Hit> find(QStringView folded,
                          std::size_t limit,
                          const FindOptions &options,
                          const std::vector<std::uint32_t> *among,
                          std::vector<std::uint32_t> *matched) const;
    std::vector<MatchedEntry> matches(QStringView folded,
                                      std::vector<QueryTerm> &terms,
                                      const std::vector<std::uint32_t> *among) const;
    void markSpans(Hit &hit, QStringView folded, std::vector<QueryTerm> &terms) const;

    std::vector<qint32> m_ids;
    std::unique_ptr<LibraryColumns> m_columns;
    std::unique_ptr<PickRanking> m_picks;
};

// Builds an index a part at a time, so that a window that opens a large
// library stays responsive while its index is built. The entries must stay
// as they are until the index is taken.
class NIVLO_SEARCH_EXPORT IndexBuilder
{
public:
    explicit IndexBuilder(const EntrySource &entries);
    ~IndexBuilder();

    // Adds at most count more entries; true once every entry is in.
    bool build(std::size_t count);
    bool isDone() const;
    // The index, once every entry is in; the builder is then spent.
    ExplanationIndex take();

private:
    const EntrySource &m_entries;
    ExplanationIndex m_index;
};

// Finds as a user types into one box: a query that extends the one before
// it (the same text with more typed after it) can only match what that one
// matched, so it is looked for among those entries alone. Finds exactly
// what the index's find() finds. The index must outlive it.
class NIVLO_SEARCH_EXPORT TypingSearch
{
public:
    explicit TypingSearch(const ExplanationIndex &index);

    std::vector<Hit> find(const QString &query,
                          std::size_t limit,
                          const FindOptions &options = {});

private:
    const ExplanationIndex &m_index;
    QString m_folded;
    bool m_fuzzy = false;
    bool m_narrows = false;
    std::vector<std::uint32_t> m_matched;
};

}  // namespace nivlo::search
