// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/search/ExplanationIndex.h"

#include <QList>
#include <QStringView>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nivlo::search {

// The pinyin forms of a folded query term: its letters and digits with
// apostrophes dropped, tone marks dropped and ü written v; a term with tone
// numbers ("chai1lv3", "zhuo1zi5") also has the form without them. None when
// the term holds anything else (a Chinese character, punctuation).
std::vector<std::string> pinyinFormsOf(QStringView foldedTerm);
// Whether the term has no pinyin form while one with more typed after it
// may have: a term of apostrophes alone.
bool gainsPinyinWhenExtended(QStringView foldedTerm);

// Which readings and spellings of a character a probe accepts.
struct PinyinRules
{
    // Also the readings that only historical dictionaries give (税 tuo).
    bool archaic = false;
    // z/zh, c/ch, s/sh, n/l, f/h, an/ang, en/eng, in/ing stand for each other.
    bool fuzzy = false;
};

// A pinyin form is at most this long: positions 0..63 fit one 64-bit mask.
inline constexpr std::size_t kMaxForm = 63;

// One pinyin form of a query term under one set of rules, with the steps
// through it that each kind of character allows, worked out as the search
// meets them. A probe can also tell, for each kind, whether its steps differ
// from those of stricter rules: a walk over kinds that never differ is the
// walk of the stricter rules as well, and need not be made twice.
class PinyinProbe
{
public:
    PinyinProbe(std::string form, PinyinRules rules, std::vector<PinyinRules> stricter = {});

    std::size_t length() const { return m_form.size(); }
    const PinyinRules &rules() const { return m_rules; }
    // The letters and digits that a text must hold somewhere to match.
    std::uint64_t needed() const { return m_needed; }
    // The first letters of a reading that can begin a match.
    std::uint64_t firstLetters() const { return m_first; }
    // The positions of the form reached after a character of that kind, from
    // the positions in from (bit p: the first p letters consumed).
    std::uint64_t advance(std::uint16_t kind, std::uint64_t from)
    {
        const std::uint16_t row = m_rowOf[kind];
        const std::uint64_t *steps =
            row != 0 ? m_steps.data() + std::size_t(row - 1) * m_form.size() : workOut(kind);
        std::uint64_t reached = 0;
        for (; from != 0; from &= from - 1)
            reached |= steps[std::countr_zero(from)];
        return reached;
    }

    // For a kind already advanced over: bit g is set when its steps differ
    // from those of the stricter rules g.
    std::uint8_t differs(std::uint16_t kind) const { return m_differs[m_rowOf[kind] - 1]; }

private:
    // Works out the steps of a kind met for the first time.
    const std::uint64_t *workOut(std::uint16_t kind);
    void fillSteps(std::uint16_t kind, const PinyinRules &rules, std::uint64_t *steps) const;

    std::string m_form;
    PinyinRules m_rules;
    std::vector<PinyinRules> m_stricter;
    std::uint64_t m_needed = 0;
    std::uint64_t m_first = 0;
    // One row of length() masks per kind met, in the order met; the row of a
    // kind is m_rowOf[kind] - 1, 0 while it is not worked out.
    std::vector<std::uint64_t> m_steps;
    std::vector<std::uint8_t> m_differs;
    std::vector<std::uint16_t> m_rowOf;
};

enum class PinyinMatch { None, FromStart, Anywhere };

// The pinyin side of every entry's folded text: each character's kind (its
// reading set, or itself for a letter or digit), and the letters its
// readings hold.
//
// A form matches a run of the text's characters when each character, in
// order, takes a non-empty prefix of one of its readings (a letter or digit
// takes itself), and together they spell the whole form: initials ("yhsxf"),
// whole syllables ("chailv"), and any mix of both. Blanks, punctuation and
// symbols in the text are passed over (报销,差旅费 is "bxcl"); any other
// character without a reading ends a run.
class PinyinColumn
{
public:
    void reserve(std::size_t entries, std::size_t units);
    void append(QStringView foldedText);
    // As FoldedColumn::extend and fill: room for texts of these lengths,
    // each then written on its own.
    void extend(const std::vector<std::uint32_t> &lengths);
    void fill(std::size_t entry, QStringView foldedText);
    std::size_t bytes() const;

    // Adds to differs the probe's differs() of every kind the walk took a
    // step on: where bit g stays clear, the stricter rules g give the same.
    PinyinMatch match(std::size_t entry, PinyinProbe &probe, std::uint8_t &differs) const;
    // The characters of the first (and shortest) run of the entry's text
    // that the form matches, the passed-over ones left out; a run that
    // overlaps none of taken is preferred. Empty when no run matches.
    QList<Span> spans(std::size_t entry, PinyinProbe &probe, const QList<Span> &taken) const;

private:
    // The unit at which the run from start first matches the whole form, or -1.
    qsizetype matchEnd(std::size_t entry, qsizetype start, PinyinProbe &probe) const;
    // The units from first to last, without the passed-over ones.
    QList<Span> runSpans(std::size_t entry, qsizetype first, qsizetype last) const;

    std::vector<std::uint16_t> m_kinds;
    std::vector<std::uint32_t> m_starts{0};
    std::vector<std::uint64_t> m_letters;
};

}  // namespace nivlo::search
