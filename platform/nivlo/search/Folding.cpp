#include "nivlo/search/Folding.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <QHash>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace nivlo::search {

namespace {

// Folds single characters through ICU and remembers each answer: a library
// holds a few thousand distinct characters, each folded once. Characters of
// the basic plane are remembered in a table that readers share without a lock.
class CharacterFolding
{
public:
    CharacterFolding()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_transliterator.reset(icu::Transliterator::createInstance(
            "Fullwidth-Halfwidth; Traditional-Simplified", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            m_transliterator.reset();
    }

    char32_t fold(char32_t c)
    {
        if (c < 0x80)
            return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
        if (c <= 0xFFFF) {
            std::atomic<char16_t> &slot = m_basic[c];
            char16_t folded = slot.load(std::memory_order_relaxed);
            if (folded == 0) {
                folded = char16_t(foldOnce(c));
                slot.store(folded, std::memory_order_relaxed);
            }
            return folded;
        }
        std::lock_guard lock(m_mutex);
        const auto known = m_supplementary.constFind(c);
        if (known != m_supplementary.cend())
            return *known;
        const char32_t folded = foldOnce(c);
        m_supplementary.insert(c, folded);
        return folded;
    }

private:
    char32_t foldOnce(char32_t c)
    {
        char32_t result = c;
        {
            std::lock_guard lock(m_transliteratorMutex);
            if (m_transliterator) {
                icu::UnicodeString text = icu::UnicodeString(UChar32(c));
                m_transliterator->transliterate(text);
                // A character that becomes several keeps its own form, so
                // that positions stay put.
                if (text.countChar32() == 1)
                    result = char32_t(text.char32At(0));
            }
        }
        result = char32_t(u_foldCase(UChar32(result), U_FOLD_CASE_DEFAULT));
        return QChar::requiresSurrogates(result) == QChar::requiresSurrogates(c) ? result : c;
    }

    std::mutex m_transliteratorMutex;
    std::unique_ptr<icu::Transliterator> m_transliterator;
    std::array<std::atomic<char16_t>, 0x10000> m_basic{};
    std::mutex m_mutex;
    QHash<char32_t, char32_t> m_supplementary;
};

CharacterFolding &characterFolding()
{
    static CharacterFolding folding;
    return folding;
}

}  // namespace

void foldInto(QStringView text, char16_t *out)
{
    CharacterFolding &folding = characterFolding();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t f = folding.fold(QChar::surrogateToUcs4(unit, text[i + 1]));
            out[i] = QChar::highSurrogate(f);
            out[++i] = QChar::lowSurrogate(f);
        } else {
            out[i] = char16_t(folding.fold(unit.unicode()));
        }
    }
}

QString foldForSearch(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    foldInto(text, reinterpret_cast<char16_t *>(folded.data()));
    return folded;
}

}  // namespace nivlo::search
