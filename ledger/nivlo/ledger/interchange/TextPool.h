// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringView>

#include <memory>
#include <vector>

namespace nivlo::ledger::interchange {

// Texts kept side by side in large blocks that never move: a view of one
// stays valid while the pool lives, and no text costs an allocation of its
// own, so that the rows of a large file take little more room than its text.
class TextPool
{
public:
    QStringView add(QStringView text);
    // How many UTF-16 units the pool holds.
    qsizetype size() const { return m_size; }

private:
    static constexpr qsizetype kBlockSize = qsizetype(1) << 19;  // units: 1 MiB

    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    qsizetype m_used = 0;      // of the last block
    qsizetype m_capacity = 0;  // of the last block
    qsizetype m_size = 0;
};

}  // namespace nivlo::ledger::interchange
