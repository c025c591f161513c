// SPDX-License-Identifier: Apache-2.0
#include "nivlo/search/PinyinMatching.h"

#include "nivlo/search/FuzzyPinyin.h"
#include "nivlo/search/PinyinTable.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

namespace nivlo::search {

namespace {

// The kinds of character of a text, one per UTF-16 unit.
constexpr std::uint16_t kBreak = 0;     // ends a run: a character of no reading
constexpr std::uint16_t kSkip = 1;      // passed over: blanks, punctuation, symbols
constexpr std::uint16_t kTrail = 2;     // second half of a surrogate pair
constexpr std::uint16_t kLiteral = 3;   // a-z, then 0-9: the character itself
constexpr std::uint16_t kSymbols = 36;  // letters and digits
// The kinds thus run from 3 for a and 29 for 0 up to 38 for 9, and reading set 1 is 40. The value
// 39 would be set 0, which kindOfCharacter turns into kBreak instead.
constexpr std::uint16_t kReadings = kLiteral + kSymbols;  // reading set s is kReadings + s

// Numbers a to z as 0 to 25 and the digits as 26 to 35. Capitals give -1, so text has to be folded
// before it comes here.
int symbolOf(char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= '0' && c <= '9')
        return 26 + (c - '0');
    return -1;
}

char symbolChar(int symbol)
{
    return symbol < 26 ? char('a' + symbol) : char('0' + symbol - 26);
}

// The 36 symbols fit one 64-bit mask. A character that is no symbol adds no bit and so asks
// nothing of a text.
std::uint64_t bitOf(char c)
{
    const int symbol = symbolOf(c);
    return symbol < 0 ? 0 : std::uint64_t(1) << symbol;
}

// A reading's ü (v) may be typed as u, as most input methods allow.
bool sameLetter(char typed, char reading)
{
    // This works one way only: a typed lu meets both lu and lv, a typed lv only lv.
    return typed == reading || (reading == 'v' && typed == 'u');
}

// The letters a fuzzy spelling can hold that the reading itself lacks
// (zh for z, l for n, h for f, ang for an...): a text need not hold them.
const std::uint64_t kFuzzyGained = bitOf('h') | bitOf('l') | bitOf('n') | bitOf('f') | bitOf('g');

// The first letters that fuzzy pairs swap: n/l and f/h.
std::uint64_t fuzzyFirstLetters(std::uint64_t letters)
{
    // Either letter of the pair brings in both, so the mask can only grow.
    const auto swap = [&](char a, char b) {
        if (letters & (bitOf(a) | bitOf(b)))
            letters |= bitOf(a) | bitOf(b);
    };
    swap('n', 'l');
    swap('f', 'h');
    return letters;
}

// The letters each kind's readings hold, and their first letters.
struct KindLetters
{
    // These masks serve to rule texts out early, so they may hold too much but never too little: a
    // missing letter would hide a match.
    std::vector<std::uint64_t> all;
    std::vector<std::uint64_t> first;
};

// Built on the first call. Initialization of a local static is thread-safe, which matters because
// the columns are filled from several threads at once.
const KindLetters &kindLetters()
{
    static const KindLetters kLetters = [] {
        const std::size_t kinds = kReadings + PinyinTable::readingSetCount();
        KindLetters result{std::vector<std::uint64_t>(kinds), std::vector<std::uint64_t>(kinds)};
        for (int symbol = 0; symbol < kSymbols; ++symbol) {
            const std::uint64_t bit = bitOf(symbolChar(symbol));
            result.all[kLiteral + symbol] = result.first[kLiteral + symbol] = bit;
        }
        for (std::uint16_t set = 1; set < PinyinTable::readingSetCount(); ++set) {
            // Whether a reading is modern is ignored here, since a probe whose rules admit archaic
            // readings relies on the same masks.
            PinyinTable::forEachReading(set, [&](std::string_view reading, bool) {
                // A v also counts as u, to agree with sameLetter; otherwise a probe typed with u
                // would be turned away before its walk.
                for (const char c : reading)
                    result.all[kReadings + set] |= bitOf(c) | (c == 'v' ? bitOf('u') : 0);
                result.first[kReadings + set] |= bitOf(reading.front());
            });
        }
        return result;
    }();
    return kLetters;
}

// Whether a run of pinyin passes over the character: a blank, a
// punctuation mark or a symbol, which nobody types as part of the pinyin.
bool isPassedOver(char32_t c)
{
    if (QChar::isSpace(c))
        return true;
    switch (QChar::category(c)) {
        case QChar::Punctuation_Connector:
        case QChar::Punctuation_Dash:
        case QChar::Punctuation_Open:
        case QChar::Punctuation_Close:
        case QChar::Punctuation_InitialQuote:
        case QChar::Punctuation_FinalQuote:
        case QChar::Punctuation_Other:
        case QChar::Symbol_Math:
        case QChar::Symbol_Currency:
        case QChar::Symbol_Modifier:
        case QChar::Symbol_Other:
            return true;
        default:
            return false;
    }
}

// Letters and digits come first and stand for themselves. Anything passed over is settled before
// the readings are looked up, and what has no reading breaks the run.
std::uint16_t kindOfCharacter(char32_t c)
{
    if (c < 0x80) {
        const int symbol = symbolOf(char(c));
        if (symbol >= 0)
            return std::uint16_t(kLiteral + symbol);
    }
    if (isPassedOver(c))
        return kSkip;
    const std::uint16_t set = PinyinTable::readingSetOf(c);
    return set == 0 ? kBreak : std::uint16_t(kReadings + set);
}

// The kind of every character of the basic plane, worked out once.
std::uint16_t kindOf(char32_t c)
{
    // The table has 65536 entries, filled on the first call; after that a character of the basic
    // plane costs one array access. Those beyond it are worked out on each call.
    static const std::vector<std::uint16_t> kBasic = [] {
        std::vector<std::uint16_t> kinds(0x10000);
        for (char32_t u = 0; u < 0x10000; ++u)
            kinds[u] = kindOfCharacter(u);
        return kinds;
    }();
    return c < 0x10000 ? kBasic[c] : kindOfCharacter(c);
}

// The letter a character of a query stands for in pinyin, tone marks
// dropped: 'v' for ü; 0 for a separator; -1 when it is not pinyin.
int pinyinLetterOf(QChar c)
{
    if (c.unicode() < 0x80) {
        const char ascii = char(c.unicode());
        if (symbolOf(ascii) >= 0)
            return ascii;
        // Blanks and apostrophes only separate syllables, as in xi'an, and leave no letter in the
        // form.
        return ascii == ' ' || ascii == '\'' ? 0 : -1;
    }
    if (c == u'\u2019' || c.isSpace())
        return 0;
    // Decomposition splits an accented letter into its base and its marks: ǘ becomes u, a
    // diaeresis and an acute. The diaeresis turns u into v and the acute is dropped. A character
    // whose base is not a plain letter, such as a Chinese one, is no pinyin.
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    const QChar base = decomposed.front();
    if (base.unicode() >= 0x80 || symbolOf(char(base.unicode())) < 0 ||
        symbolOf(char(base.unicode())) >= 26)
        return -1;
    char letter = char(base.unicode());
    for (const QChar mark : QStringView(decomposed).mid(1)) {
        if (mark == u'\u0308' && letter == 'u')
            letter = 'v';
        else if (mark.category() != QChar::Mark_NonSpacing)
            return -1;
    }
    return letter;
}

}  // namespace

// One character that is not pinyin leaves the query without forms. Otherwise there are up to two:
// the letters and digits as typed and, where it differs, the same without tone numbers. So
// zhong1guo2 also gives zhongguo.
std::vector<std::string> pinyinFormsOf(QStringView foldedQuery)
{
    std::string form;
    for (const QChar c : foldedQuery) {
        const int letter = pinyinLetterOf(c);
        if (letter < 0)
            return {};
        if (letter > 0)
            form.push_back(char(letter));
    }
    std::vector<std::string> forms;
    // The length has to be limited because the probe keeps a bit for each position in a 64-bit
    // mask, and workOut compares steps in an array of kMaxForm.
    if (form.empty() || form.size() > kMaxForm)
        return forms;
    // Tone numbers: a digit 1 to 5 right after a letter.
    std::string toneless;
    for (std::size_t i = 0; i < form.size(); ++i) {
        // Looks at the form as typed, not at what is left of it: in a12 the 1 is dropped, but the
        // 2 follows a digit and stays, giving a2.
        const bool afterLetter = i > 0 && form[i - 1] >= 'a' && form[i - 1] <= 'z';
        if (!(afterLetter && form[i] >= '1' && form[i] <= '5'))
            toneless.push_back(form[i]);
    }
    forms.push_back(form);
    if (toneless != form && !toneless.empty())
        forms.push_back(std::move(toneless));
    return forms;
}

// True for a term of separators alone and for the empty one. Such a term has no form yet, but gets
// one as soon as a letter follows.
bool gainsPinyinWhenExtended(QStringView foldedTerm)
{
    return std::all_of(foldedTerm.begin(), foldedTerm.end(),
                       [](QChar c) { return pinyinLetterOf(c) == 0; });
}

PinyinProbe::PinyinProbe(std::string form, PinyinRules rules, std::vector<PinyinRules> stricter)
    : m_form(std::move(form))
    , m_rules(rules)
    , m_stricter(std::move(stricter))
    , m_rowOf(kReadings + PinyinTable::readingSetCount())
{
    // A text lacking one of these letters cannot match, which lets PinyinColumn::match refuse it
    // without a walk.
    for (const char c : m_form)
        m_needed |= bitOf(c);
    // Under fuzzy rules zhang asks only for z and a: h, n and g may come from a fuzzy spelling
    // rather than from the text.
    if (m_rules.fuzzy)
        m_needed &= ~kFuzzyGained;
    m_first = m_form.empty() ? 0 : bitOf(m_form.front());
    // A form beginning with l must also be tried at characters read with n. The pairs z/zh, c/ch
    // and s/sh keep their first letter and need no widening.
    if (m_rules.fuzzy)
        m_first = fuzzyFirstLetters(m_first);
}

// Fills steps[p] with the positions a run can reach by this character when p letters of the form
// are already matched; bit q stands for q letters matched. The kind must be a literal or a reading
// set, as the walks pass over or stop at the lower kinds themselves.
void PinyinProbe::fillSteps(std::uint16_t kind,
                            const PinyinRules &rules,
                            std::uint64_t *steps) const
{
    const std::size_t length = m_form.size();
    std::fill(steps, steps + length, 0);
    if (kind < kReadings) {
        const char c = symbolChar(kind - kLiteral);
        for (std::size_t p = 0; p < length; ++p)
            steps[p] = m_form[p] == c ? std::uint64_t(1) << (p + 1) : 0;
        return;
    }
    const auto addSpelling = [&](std::string_view spelling) {
        // A bit is set after each agreeing letter, not just at the end of the spelling, so any
        // beginning of a syllable will do. For the form zhg, zhong gives bits 1 and 2 at position
        // 0, and guo gives bit 3 at position 2.
        for (std::size_t p = 0; p < length; ++p)
            for (std::size_t k = 0;
                 p + k < length && k < spelling.size() && sameLetter(m_form[p + k], spelling[k]);
                 ++k)
                steps[p] |= std::uint64_t(1) << (p + k + 1);
    };
    PinyinTable::forEachReading(
        std::uint16_t(kind - kReadings), [&](std::string_view reading, bool modern) {
            // Readings without a modern source count only under rules that admit them.
            if (!modern && !rules.archaic)
                return;
            addSpelling(reading);
            if (rules.fuzzy)
                for (const auto &spelling : FuzzyPinyin::spellingsOf(reading))
                    addSpelling(spelling.view());
        });
}

// Adds the row of steps for a kind and returns it. The pointer holds only until the next row is
// added, because m_steps may then move.
const std::uint64_t *PinyinProbe::workOut(std::uint16_t kind)
{
    const std::size_t length = m_form.size();
    // m_differs gains one element for each row of m_steps, so its size is the number of the new
    // row.
    const std::size_t row = m_differs.size();
    m_steps.resize(m_steps.size() + length);
    // Stored as row plus one, which leaves 0 for kinds that have no row yet.
    m_rowOf[kind] = std::uint16_t(row + 1);
    // Must be taken after the resize, which can move the storage.
    std::uint64_t *steps = m_steps.data() + row * length;
    fillSteps(kind, m_rules, steps);
    std::uint8_t differs = 0;
    std::array<std::uint64_t, kMaxForm> strict;
    for (std::size_t g = 0; g < m_stricter.size(); ++g) {
        fillSteps(kind, m_stricter[g], strict.data());
        // There is one bit for each stricter set of rules, so differs has room for eight of them.
        if (!std::equal(steps, steps + length, strict.data()))
            differs |= std::uint8_t(1u << g);
    }
    m_differs.push_back(differs);
    return steps;
}

void PinyinColumn::reserve(std::size_t entries, std::size_t units)
{
    m_kinds.reserve(units);
    // One start more than there are entries: the last marks the end of the last entry.
    m_starts.reserve(entries + 1);
    m_letters.reserve(entries);
}

void PinyinColumn::append(QStringView foldedText)
{
    extend({std::uint32_t(foldedText.size())});
    fill(m_letters.size() - 1, foldedText);
}

// Turns lengths into running starts: after a start of 0, lengths 3 and 2 give 0, 3, 5, with room
// for five kinds and two letter masks. The new entries still have to be filled.
void PinyinColumn::extend(const std::vector<std::uint32_t> &lengths)
{
    for (const std::uint32_t length : lengths)
        m_starts.push_back(m_starts.back() + length);
    m_kinds.resize(m_starts.back());
    m_letters.resize(m_starts.size() - 1);
}

// A kind for every unit of the text: a surrogate pair's second unit is its trail.
void PinyinColumn::fill(std::size_t entry, QStringView foldedText)
{
    // The text must have the length that extend was given for this entry. Only the entry's own
    // kinds and mask are written, so different entries can be filled at the same time.
    const KindLetters &letters = kindLetters();
    std::uint16_t *kinds = m_kinds.data() + m_starts[entry];
    std::uint64_t held = 0;
    for (qsizetype i = 0; i < foldedText.size(); ++i) {
        const QChar unit = foldedText[i];
        const bool pair = unit.isHighSurrogate() && i + 1 < foldedText.size() &&
                          foldedText[i + 1].isLowSurrogate();
        const std::uint16_t kind =
            pair ? kindOf(QChar::surrogateToUcs4(unit, foldedText[i + 1])) : kindOf(unit.unicode());
        *kinds++ = kind;
        held |= letters.all[kind];
        if (pair) {
            *kinds++ = kTrail;
            ++i;
        }
    }
    m_letters[entry] = held;
}

// Counts capacity, not size, so room reserved but not yet used is included.
std::size_t PinyinColumn::bytes() const
{
    return m_kinds.capacity() * sizeof(std::uint16_t) +
           m_starts.capacity() * sizeof(std::uint32_t) +
           m_letters.capacity() * sizeof(std::uint64_t);
}

// Follows the runs that begin at start and returns the position, within the entry, of the
// character that completes the form, or -1. For zhg on characters read zhong and guo, reached goes
// from bit 0 to bits 1 and 2, then to bit 3, the goal.
qsizetype PinyinColumn::matchEnd(std::size_t entry, qsizetype start, PinyinProbe &probe) const
{
    const std::uint64_t goal = std::uint64_t(1) << probe.length();
    const qsizetype end = qsizetype(m_starts[entry + 1]);
    std::uint64_t reached = 1;
    for (qsizetype i = qsizetype(m_starts[entry]) + start; i < end && reached != 0; ++i) {
        const std::uint16_t kind = m_kinds[i];
        if (kind == kSkip || kind == kTrail)
            continue;
        if (kind == kBreak)
            return -1;
        reached = probe.advance(kind, reached);
        if (reached & goal)
            return i - qsizetype(m_starts[entry]);
    }
    return -1;
}

PinyinMatch PinyinColumn::match(std::size_t entry, PinyinProbe &probe, std::uint8_t &differs) const
{
    // Having all the letters does not make a match, since their order is still unknown; lacking
    // one rules it out.
    if ((m_letters[entry] & probe.needed()) != probe.needed())
        return PinyinMatch::None;
    // One walk for both: the runs from the first character are a part of
    // the runs from any character, followed for as long as one is alive.
    const std::uint64_t *firsts = kindLetters().first.data();
    const std::uint64_t goal = std::uint64_t(1) << probe.length();
    std::uint64_t anywhere = 0;
    std::uint64_t fromStart = 1;
    bool matchedAnywhere = false;
    for (std::uint32_t i = m_starts[entry]; i < m_starts[entry + 1]; ++i) {
        const std::uint16_t kind = m_kinds[i];
        if (kind == kSkip || kind == kTrail)
            continue;
        if (kind == kBreak) {
            // No run crosses a break. New ones may begin behind it, but fromStart stays 0 for the
            // rest of the walk.
            anywhere = fromStart = 0;
            continue;
        }
        // With no run alive and a character that cannot begin the form, there is nothing to
        // advance, and the probe need not work out a row for its kind.
        if (anywhere == 0 && fromStart == 0 && !(firsts[kind] & probe.firstLetters()))
            continue;
        // Adding bit 0 lets a new run begin at this character beside those already under way.
        anywhere = probe.advance(kind, anywhere | 1);
        // Gathered before the returns below, so that the character completing the form is counted
        // too.
        differs |= probe.differs(kind);
        fromStart = fromStart ? probe.advance(kind, fromStart) : 0;
        if (fromStart & goal)
            return PinyinMatch::FromStart;
        matchedAnywhere = matchedAnywhere || (anywhere & goal);
        // A match elsewhere does not end the walk while the run from the start is alive, as that
        // one may still be completed and is the better result.
        if (matchedAnywhere && fromStart == 0)
            return PinyinMatch::Anywhere;
    }
    return matchedAnywhere ? PinyinMatch::Anywhere : PinyinMatch::None;
}

// Tries each start in turn and returns the first run clear of the taken spans. If all runs touch
// them, the first run found is returned, and an empty list means no match at all.
QList<Span> PinyinColumn::spans(std::size_t entry,
                                PinyinProbe &probe,
                                const QList<Span> &taken) const
{
    const qsizetype length = qsizetype(m_starts[entry + 1] - m_starts[entry]);
    const std::uint16_t *kinds = m_kinds.data() + m_starts[entry];
    const auto overlapsTaken = [&](const QList<Span> &spans) {
        for (const Span &span : spans)
            for (const Span &other : taken)
                if (span.start < other.start + other.length &&
                    other.start < span.start + span.length)
                    return true;
        return false;
    };
    QList<Span> first;
    for (qsizetype start = 0; start < length; ++start) {
        if (kinds[start] == kSkip || kinds[start] == kTrail || kinds[start] == kBreak)
            continue;
        const qsizetype end = matchEnd(entry, start, probe);
        if (end < 0)
            continue;
        QList<Span> spans = runSpans(entry, start, end);
        if (!overlapsTaken(spans))
            return spans;
        if (first.isEmpty())
            first = std::move(spans);
    }
    return first;
}

// Turns a run into spans that leave out the characters passed over. A run over units 0 to 3 with a
// blank at 1 gives one span of length 1 at 0 and one of length 2 at 2.
QList<Span> PinyinColumn::runSpans(std::size_t entry, qsizetype first, qsizetype last) const
{
    const qsizetype length = qsizetype(m_starts[entry + 1] - m_starts[entry]);
    const std::uint16_t *kinds = m_kinds.data() + m_starts[entry];
    // The second half of the last character's surrogate pair belongs to it.
    if (last + 1 < length && kinds[last + 1] == kTrail)
        ++last;
    QList<Span> spans;
    for (qsizetype i = first; i <= last; ++i) {
        if (kinds[i] == kSkip)
            continue;
        if (!spans.isEmpty() && spans.back().start + spans.back().length == i)
            ++spans.back().length;
        else
            spans.append({i, 1});
    }
    return spans;
}

}  // namespace nivlo::search
