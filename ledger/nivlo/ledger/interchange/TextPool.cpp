// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/TextPool.h"

#include <algorithm>

namespace nivlo::ledger::interchange {

QStringView TextPool::add(QStringView text)
{
    // Returns before m_blocks.back(), which needs a block to exist.
    if (text.isEmpty())
        return {};
    // What is left of the last block stays unused, as a text must lie in one piece. A text longer
    // than kBlockSize gets a block of its own size.
    if (m_capacity - m_used < text.size()) {
        m_capacity = std::max(kBlockSize, text.size());
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(std::size_t(m_capacity)));
        m_used = 0;
    }
    char16_t *at = m_blocks.back().get() + m_used;
    std::copy(text.utf16(), text.utf16() + text.size(), at);
    m_used += text.size();
    m_size += text.size();
    return QStringView(at, text.size());
}

}  // namespace nivlo::ledger::interchange
