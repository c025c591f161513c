// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nivlo::search {

// The folded form (foldForSearch) of one column of the library, every
// entry's text in one flat buffer: compact, and searched in one pass.
class FoldedColumn
{
public:
    void reserve(std::size_t entries, std::size_t units);
    void append(QStringView original);
    // Makes room for entries of these lengths after the present ones, each
    // then written by fill: different entries may be filled side by side.
    void extend(const std::vector<std::uint32_t> &lengths);
    // Writes the entry, which extend made room for as long as original.
    void fill(std::size_t entry, QStringView original);

    QStringView at(std::size_t entry) const
    {
        return QStringView(m_units.data() + m_starts[entry], m_starts[entry + 1] - m_starts[entry] - 1);
    }
    std::size_t size() const { return m_starts.size() - 1; }
    std::size_t bytes() const;

    // Calls found(entry, position) with the first occurrence of folded
    // needle in each entry from first to before last that holds it, in
    // entry order.
    template<class Found>
    void forEachFirstOccurrence(QStringView needle,
                                std::size_t first,
                                std::size_t last,
                                Found &&found) const
    {
        const QStringView all(m_units.data(), qsizetype(m_starts[last]));
        qsizetype from = qsizetype(m_starts[first]);
        while ((from = all.indexOf(needle, from)) >= 0) {
            const std::size_t entry = entryAt(from);
            found(entry, from - qsizetype(m_starts[entry]));
            from = qsizetype(m_starts[entry + 1]);
        }
    }

    // Calls found(entry, whole) for each entry from first to before last
    // that starts with folded prefix, whole when it is nothing more.
    template<class Found>
    void forEachWithPrefix(QStringView prefix, std::size_t first, std::size_t last, Found &&found) const
    {
        const qsizetype length = prefix.size();
        for (std::size_t entry = first; entry < last; ++entry) {
            const char16_t *text = m_units.data() + m_starts[entry];
            // Entries end with a U+0000, which the prefix never holds: a
            // shorter entry stops the comparison there.
            qsizetype k = 0;
            while (k < length && text[k] == prefix[k].unicode())
                ++k;
            if (k == length)
                found(entry, text[k] == u'\0');
        }
    }

private:
    std::size_t entryAt(qsizetype position) const;

    // Entries end with a U+0000, which no needle holds, so no match runs
    // from one entry into the next.
    std::vector<char16_t> m_units;
    std::vector<std::uint32_t> m_starts{0};
};

}  // namespace nivlo::search
