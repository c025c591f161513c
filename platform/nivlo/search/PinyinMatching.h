#pragma once

#include "nivlo/search/ExplanationIndex.h"

#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nivlo::search {

// The pinyin forms of a folded query: its letters and digits with blanks and
// apostrophes dropped, tone marks dropped and ü written v; a query with tone
// numbers ("chai1lv3") also has the form without them. None when the query
// holds anything else (a Chinese character, punctuation).
std::vector<std::string> pinyinFormsOf(QStringView foldedQuery);

// One pinyin form of a query, with the steps through it that each kind of
// character allows, worked out as the search meets them.
class PinyinProbe
{
public:
    explicit PinyinProbe(std::string form);

    std::size_t length() const { return m_form.size(); }
    // The letters and digits that a text must hold somewhere to match.
    std::uint64_t needed() const { return m_needed; }
    std::uint64_t firstLetter() const { return m_first; }
    // The positions of the form reached after a character of that kind, from
    // the positions in from (bit p: the first p letters consumed).
    std::uint64_t advance(std::uint16_t kind, std::uint64_t from);

private:
    const std::uint64_t *stepsOf(std::uint16_t kind);

    std::string m_form;
    std::uint64_t m_needed = 0;
    std::uint64_t m_first = 0;
    std::vector<std::uint64_t> m_steps;
    std::vector<std::uint8_t> m_known;
};

enum class PinyinMatch { None, FromStart, Anywhere };

// The pinyin side of every entry's folded text: each character's kind (its
// reading set, or itself for a letter or digit), and the letters its
// readings hold.
//
// A form matches a run of the text's characters when each character, in
// order, takes a non-empty prefix of one of its readings (a letter or digit
// takes itself), and together they spell the whole form: initials ("yhsxf"),
// whole syllables ("chailv"), and any mix of both. Blanks in the text are
// passed over; other characters end a run.
class PinyinColumn
{
public:
    void reserve(std::size_t entries, std::size_t units);
    void append(QStringView foldedText);
    std::size_t bytes() const;

    PinyinMatch match(std::size_t entry, PinyinProbe &probe) const;
    // The first (and shortest) run of the entry's text that the form matches.
    std::optional<Span> span(std::size_t entry, PinyinProbe &probe) const;

private:
    // The unit at which the run from start first matches the whole form, or -1.
    qsizetype matchEnd(std::size_t entry, qsizetype start, PinyinProbe &probe) const;

    std::vector<std::uint16_t> m_kinds;
    std::vector<std::uint32_t> m_starts{0};
    std::vector<std::uint64_t> m_letters;
};

}  // namespace nivlo::search
