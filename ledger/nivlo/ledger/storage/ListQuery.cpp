#include "nivlo/ledger/storage/ListQuery.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace nivlo::ledger::storage {

namespace {

const char *columnOf(ExplanationField field)
{
    switch (field) {
        case ExplanationField::Id:
            return "id";
        case ExplanationField::Code:
            return "code";
        case ExplanationField::Text:
            return "text";
        case ExplanationField::GroupId:
            return "group_id";
        case ExplanationField::Collect:
            return "is_collect";
    }
    return "id";
}

// A UTF-16 unit moved so that units compare in the order of the code points
// they belong to: surrogates above the units from U+E000 on.
char16_t inCodePointOrder(char16_t unit)
{
    if (unit < 0xD800)
        return unit;
    return unit >= 0xE000 ? char16_t(unit - 0x800) : char16_t(unit + 0x2000);
}

int compareCodePoints(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y)
            return inCodePointOrder(x) < inCodePointOrder(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template<class T>
int compareValues(T a, T b)
{
    return a == b ? 0 : (a < b ? -1 : 1);
}

int compareField(const Explanation &a, const Explanation &b, ExplanationField field)
{
    switch (field) {
        case ExplanationField::Id:
            return compareValues(a.id, b.id);
        case ExplanationField::Code:
            return compareCodePoints(a.code, b.code);
        case ExplanationField::Text:
            return compareCodePoints(a.text, b.text);
        case ExplanationField::GroupId:
            return compareValues(a.groupId, b.groupId);
        case ExplanationField::Collect:
            return compareValues(a.collect, b.collect);
    }
    return 0;
}

// The keys of one row packed into words that order as the keys do: an
// integer in one word, a text's first eight units in two, in code point
// order, a shorter text padded with zeros; a descending key inverted. Two
// rows whose words tie are told apart by their whole keys.
class PackedKeys
{
public:
    PackedKeys(const std::vector<Explanation> &rows, const std::vector<SortKey> &order)
    {
        for (const SortKey &key : order)
            m_width += isText(key.field) ? kTextWords : 1;
        m_words.resize(rows.size() * m_width);
        std::uint64_t *word = m_words.data();
        for (const Explanation &row : rows)
            for (const SortKey &key : order)
                word = pack(row, key, word);
    }

    // Whether row a comes before row b by the words alone; ties are false
    // both ways and set tie.
    bool before(std::size_t a, std::size_t b, bool &tie) const
    {
        const std::uint64_t *x = m_words.data() + a * m_width;
        const std::uint64_t *y = m_words.data() + b * m_width;
        for (std::size_t w = 0; w < m_width; ++w)
            if (x[w] != y[w])
                return x[w] < y[w];
        tie = true;
        return false;
    }

private:
    static constexpr std::size_t kTextWords = 2;
    static constexpr std::size_t kUnitsPerWord = 4;

    static bool isText(ExplanationField field)
    {
        return field == ExplanationField::Code || field == ExplanationField::Text;
    }

    static std::uint64_t *pack(const Explanation &row, const SortKey &key, std::uint64_t *word)
    {
        const std::uint64_t invert = key.descending ? ~std::uint64_t(0) : 0;
        if (!isText(key.field)) {
            qint64 value = 0;
            switch (key.field) {
                case ExplanationField::Id:
                    value = row.id;
                    break;
                case ExplanationField::GroupId:
                    value = row.groupId;
                    break;
                default:
                    value = row.collect;
                    break;
            }
            *word++ = (std::uint64_t(value) ^ (std::uint64_t(1) << 63)) ^ invert;
            return word;
        }
        const QString &text = key.field == ExplanationField::Code ? row.code : row.text;
        for (std::size_t w = 0; w < kTextWords; ++w) {
            std::uint64_t packed = 0;
            for (std::size_t u = 0; u < kUnitsPerWord; ++u) {
                const qsizetype at = qsizetype(w * kUnitsPerWord + u);
                packed = (packed << 16) | (at < text.size() ? inCodePointOrder(text[at].unicode()) : 0);
            }
            *word++ = packed ^ invert;
        }
        return word;
    }

    std::size_t m_width = 0;
    std::vector<std::uint64_t> m_words;
};

}  // namespace

QByteArray explanationScanSql(const ExplanationQuery &query, const char *groupParameter)
{
    QByteArray sql = "SELECT id, code, text, group_id, is_collect, version FROM explanations";
    if (query.groupId)
        sql += QByteArray(" WHERE group_id = ") + groupParameter;
    return sql;
}

void sortAsListed(std::vector<Explanation> &rows, const std::vector<SortKey> &order)
{
    auto before = [&order](const Explanation &a, const Explanation &b) {
        for (const SortKey &key : order)
            if (const int c = compareField(a, b, key.field))
                return key.descending ? c > 0 : c < 0;
        return a.id < b.id;
    };
    // Sorted by positions and packed keys, which most comparisons settle
    // without reading the rows' texts.
    const PackedKeys keys(rows, order);
    std::vector<std::uint32_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), 0u);
    std::sort(positions.begin(), positions.end(), [&](std::uint32_t a, std::uint32_t b) {
        bool tie = false;
        const bool first = keys.before(a, b, tie);
        return tie ? before(rows[a], rows[b]) : first;
    });
    std::vector<Explanation> sorted;
    sorted.reserve(rows.size());
    for (const std::uint32_t position : positions)
        sorted.push_back(std::move(rows[position]));
    rows = std::move(sorted);
}

QByteArray explanationListSql(const ExplanationQuery &query, const char *groupParameter)
{
    QByteArray sql = explanationScanSql(query, groupParameter);
    sql += " ORDER BY ";
    for (const SortKey &key : query.order) {
        sql += columnOf(key.field);
        sql += key.descending ? " DESC, " : ", ";
    }
    sql += "id";
    return sql;
}

}  // namespace nivlo::ledger::storage
