// SPDX-License-Identifier: Apache-2.0
#include "nivlo/search/FoldedColumn.h"

#include "nivlo/search/Folding.h"

#include <algorithm>

namespace nivlo::search {

void FoldedColumn::reserve(std::size_t entries, std::size_t units)
{
    m_starts.reserve(entries + 1);
    m_units.reserve(units + entries);
}

void FoldedColumn::append(QStringView original)
{
    extend({std::uint32_t(original.size())});
    fill(size() - 1, original);
}

void FoldedColumn::extend(const std::vector<std::uint32_t> &lengths)
{
    for (const std::uint32_t length : lengths)
        m_starts.push_back(m_starts.back() + length + 1);
    m_units.resize(m_starts.back());
}

void FoldedColumn::fill(std::size_t entry, QStringView original)
{
    char16_t *folded = m_units.data() + m_starts[entry];
    foldInto(original, folded);
    // A U+0000 inside a text (which the library refuses anyway) must not
    // split it: it is kept out of the buffer's separators.
    std::replace(folded, folded + original.size(), u'\0', u' ');
    folded[original.size()] = u'\0';
}

std::size_t FoldedColumn::bytes() const
{
    return m_units.capacity() * sizeof(char16_t) + m_starts.capacity() * sizeof(std::uint32_t);
}

std::size_t FoldedColumn::entryAt(qsizetype position) const
{
    const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), std::uint32_t(position));
    return std::size_t(next - m_starts.begin()) - 1;
}

}  // namespace nivlo::search
