// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/ListQuery.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <system_error>
#include <thread>

namespace nivlo::ledger::storage {

namespace {

// Builds the SQL that lists explanations and can also order fetched rows in memory.
// explanationListSql lets the database sort, while explanationScanSql leaves the rows unordered
// for sortAsListed. That function has KeyPacker pack each row's keys into a SortItem, sorts the
// small items in sortInParts, possibly on several threads, and moves the rows themselves only at
// the end. A new ExplanationField needs a case in columnOf, compareField and KeyPacker::add alike.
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
    // Units from 0xE000 move down to 0xD800..0xF7FF and surrogates move up to 0xF800..0xFFFF. So
    // U+FF01 becomes 0xF701 and sorts before U+1F600, whose first surrogate 0xD83D becomes 0xF83D.
    return unit >= 0xE000 ? char16_t(unit - 0x800) : char16_t(unit + 0x2000);
}

int compareCodePoints(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        // The first differing unit decides. The mapping is one-to-one, so equal units can be
        // skipped without applying it.
        if (x != y)
            return inCodePointOrder(x) < inCodePointOrder(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template<class T>
int compareValues(T a, T b)
{
    // Compared rather than subtracted, because the difference of two 32-bit ids can overflow.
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

// A row's place in the sort and its keys packed into the first words that
// order as the keys do: an integer in one word, a text's first eight units
// in two (in code point order, a shorter text padded with zeros), a
// descending key inverted. Most comparisons are settled by the words, in
// place; two rows whose words tie are told apart by their whole keys.
struct SortItem
{
    static constexpr std::size_t kWords = 3;

    std::array<std::uint64_t, kWords> words{};
    std::uint32_t position = 0;
};

// Fills one item's words from the front, so keys must be added in their order of priority. It
// holds a reference to the item, which has to outlive it.
class KeyPacker
{
public:
    explicit KeyPacker(SortItem &item) : m_item(item) {}

    void add(const Explanation &row, const SortKey &key)
    {
        // XOR with all ones flips every bit, which makes the larger word the smaller one; XOR with
        // 0 changes nothing.
        const std::uint64_t invert = key.descending ? ~std::uint64_t(0) : 0;
        switch (key.field) {
            case ExplanationField::Id:
                return addWord(signedWord(row.id) ^ invert);
            case ExplanationField::GroupId:
                return addWord(signedWord(row.groupId) ^ invert);
            case ExplanationField::Collect:
                return addWord(signedWord(row.collect) ^ invert);
            case ExplanationField::Code:
                return addText(row.code, invert);
            case ExplanationField::Text:
                return addText(row.text, invert);
        }
    }

private:
    static constexpr qsizetype kUnitsPerWord = 4;
    static constexpr qsizetype kTextWords = 2;

    static std::uint64_t signedWord(qint64 value)
    {
        // Flipping the sign bit makes unsigned order follow signed order: -1 becomes
        // 0x7FFFFFFFFFFFFFFF and 0 becomes 0x8000000000000000.
        return std::uint64_t(value) ^ (std::uint64_t(1) << 63);
    }

    void addText(const QString &text, std::uint64_t invert)
    {
        // A text takes two words even when it is short, so the next key starts at the same word in
        // every row. "ab" packs to 0x0061006200000000, below "abc" with 0x0061006200630000.
        for (qsizetype w = 0; w < kTextWords; ++w) {
            std::uint64_t packed = 0;
            for (qsizetype u = w * kUnitsPerWord; u < (w + 1) * kUnitsPerWord; ++u)
                packed = (packed << 16) | (u < text.size() ? inCodePointOrder(text[u].unicode()) : 0);
            addWord(packed ^ invert);
        }
    }

    void addWord(std::uint64_t word)
    {
        // Words past the third are dropped: two text keys would need four.
        if (m_next < SortItem::kWords)
            m_item.words[m_next++] = word;
    }

    SortItem &m_item;
    std::size_t m_next = 0;
};

// Makes every item with make(index), then sorts them by less: a long list
// in parts on threads of their own, side by side, the parts then merged. A
// thread that cannot be started leaves its part to this one.
template<class Make, class Less>
void sortInParts(std::vector<SortItem> &items, const Make &make, const Less &less)
{
    constexpr std::size_t kItemsPerPart = 16384;
    // hardware_concurrency may return 0; without the lower bound of 1 the clamp below would get an
    // upper limit under its lower one, which is undefined.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // With 8 cores, 40000 items make 2 parts, bounded at 0, 20000 and 40000. Under 32768 items
    // there is one part, sorted on the calling thread with no merge.
    const std::size_t parts = std::clamp<std::size_t>(items.size() / kItemsPerPart, 1, cores);
    std::vector<std::size_t> bounds(parts + 1);
    for (std::size_t part = 0; part <= parts; ++part)
        bounds[part] = items.size() * part / parts;
    auto sortPart = [&](std::size_t part) {
        for (std::size_t i = bounds[part]; i < bounds[part + 1]; ++i)
            make(i);
        std::sort(items.begin() + qsizetype(bounds[part]), items.begin() + qsizetype(bounds[part + 1]),
                  less);
    };
    {
        // The end of this block joins the threads, so every part is sorted before merging starts.
        // Each thread writes only the items of its own part.
        std::vector<std::jthread> threads;
        std::vector<std::size_t> left;
        for (std::size_t part = 1; part < parts; ++part) {
            try {
                threads.emplace_back(sortPart, part);
            } catch (const std::system_error &) {
                left.push_back(part);
            }
        }
        sortPart(0);
        for (const std::size_t part : left)
            sortPart(part);
    }
    // Neighbouring runs merge in doubling widths. With 5 parts, width 1 joins 0+1 and 2+3, width 2
    // joins those two runs, and width 4 adds part 4.
    for (std::size_t width = 1; width < parts; width *= 2)
        for (std::size_t part = 0; part + width < parts; part += 2 * width)
            std::inplace_merge(items.begin() + qsizetype(bounds[part]),
                               items.begin() + qsizetype(bounds[part + width]),
                               items.begin() + qsizetype(bounds[std::min(part + 2 * width, parts)]),
                               less);
}

}  // namespace

QByteArray explanationScanSql(const ExplanationQuery &query, const char *groupParameter)
{
    QByteArray sql = "SELECT id, code, text, group_id, is_collect, version FROM explanations";
    // groupParameter is put into the SQL as it stands, so it must be a placeholder, not a value.
    // Without a group filter the statement has no parameter to bind.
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
    std::vector<SortItem> items(rows.size());
    sortInParts(
        items,
        [&](std::size_t i) {
            items[i].position = std::uint32_t(i);
            KeyPacker packer(items[i]);
            for (const SortKey &key : order)
                packer.add(rows[i], key);
        },
        [&](const SortItem &a, const SortItem &b) {
            for (std::size_t w = 0; w < SortItem::kWords; ++w)
                if (a.words[w] != b.words[w])
                    return a.words[w] < b.words[w];
            return before(rows[a.position], rows[b.position]);
        });
    // Rows are moved only after sorting, because the comparisons read them by position.
    std::vector<Explanation> sorted;
    sorted.reserve(rows.size());
    for (const SortItem &item : items)
        sorted.push_back(std::move(rows[item.position]));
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
    // Closes the list after the last comma and keeps it valid when no key is given: a descending
    // code gives "ORDER BY code DESC, id".
    sql += "id";
    return sql;
}

}  // namespace nivlo::ledger::storage
