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
    const std::size_t start = m_units.size();
    m_units.resize(start + std::size_t(original.size()) + 1);
    char16_t *folded = m_units.data() + start;
    foldInto(original, folded);
    // A U+0000 inside a text (which the library refuses anyway) must not
    // split it: it is kept out of the buffer's separators.
    std::replace(folded, folded + original.size(), u'\0', u' ');
    folded[original.size()] = u'\0';
    m_starts.push_back(std::uint32_t(m_units.size()));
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
