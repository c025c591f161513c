// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/GroupFinder.h"

#include "nivlo/search/ExplanationIndex.h"

#include <vector>

namespace nivlo::dialogs {

GroupFinder::GroupFinder() = default;
GroupFinder::~GroupFinder() = default;

void GroupFinder::setNames(const QStringList &names)
{
    std::vector<search::Entry> entries;
    entries.reserve(std::size_t(names.size()));
    for (const QString &name : names)
        entries.push_back({qint32(entries.size()), QString(), name, QString()});
    m_index = std::make_unique<search::ExplanationIndex>(entries);
}

int GroupFinder::find(const QString &query) const
{
    if (!m_index)
        return -1;
    // The search's hits rank beginnings first; a hit whose match starts
    // later in the name (a part of it, its pinyin from within) is no
    // beginning.
    for (const search::Hit &hit : m_index->find(query, m_index->size())) {
        if (!hit.textSpans.isEmpty() && hit.textSpans.front().start == 0)
            return int(hit.entry);
    }
    return -1;
}

}  // namespace nivlo::dialogs
