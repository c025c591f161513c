// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/LibraryOrder.h"

#include <algorithm>
#include <vector>

namespace nivlo::ledger::storage {

void forEachRow(const LibraryContent &content,
                const std::function<void(const ExplanationGroup &, const Explanation *)> &visit)
{
    std::vector<const Explanation *> byGroup;
    byGroup.reserve(content.explanations.size());
    for (const Explanation &explanation : content.explanations)
        byGroup.push_back(&explanation);
    // Stable, so that each group's explanations stay in code order.
    std::stable_sort(byGroup.begin(), byGroup.end(), [](const Explanation *a, const Explanation *b) {
        return a->groupId < b->groupId;
    });
    auto next = byGroup.cbegin();
    for (const ExplanationGroup &group : content.groups) {
        while (next != byGroup.cend() && (*next)->groupId < group.id)
            ++next;  // an explanation of no listed group has no row
        if (next == byGroup.cend() || (*next)->groupId != group.id)
            visit(group, nullptr);
        for (; next != byGroup.cend() && (*next)->groupId == group.id; ++next)
            visit(group, *next);
    }
}

}  // namespace nivlo::ledger::storage
