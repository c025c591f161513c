// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/framework/RecordList.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>
#include <vector>

namespace nivlo::search {
class ExplanationIndex;
class TypingSearch;
struct Entry;
struct Hit;
}  // namespace nivlo::search

namespace nivlo::dialogs::SearchEntries {
class ListEntries;
}  // namespace nivlo::dialogs::SearchEntries

namespace nivlo::component {

// The library as the completer searches it: the explanation list read from
// the host's data service, its search index and this user's picks, and when
// to read them again.
class CompletionLibrary
{
public:
    CompletionLibrary();
    ~CompletionLibrary();

    // Whether the next search reads the library first.
    bool needsReading() const { return m_needsReading; }
    // Read again before the next search.
    void markStale() { m_needsReading = true; }
    // Read again before the next search if the last reading is old.
    void markStaleIfOld();
    // Reads the groups, the explanations and this user's picks. Errors of
    // the lists rise, and the next search does not try again by itself;
    // errors of the picks are reported and rank without them.
    void read();

    // At most limit hits, best first, with the user's fuzzy pinyin setting;
    // none before a reading succeeded.
    std::vector<search::Hit> find(const QString &query, std::size_t limit);
    search::Entry entry(const search::Hit &hit) const;
    // The explanation's row of the list, null when it is not in it.
    framework::RecordFieldsPtr rowOf(qint32 explanationId) const;
    // Records a pick of the explanation with the host, and ranks by it from
    // now on. Errors rise.
    void recordPick(qint32 explanationId);

private:
    bool m_needsReading = true;
    QElapsedTimer m_readAt;
    framework::RecordListPtr m_explanations;
    std::unique_ptr<dialogs::SearchEntries::ListEntries> m_entries;
    std::unique_ptr<search::ExplanationIndex> m_index;
    // Each key typed into the cell narrows what the keys before it found.
    std::unique_ptr<search::TypingSearch> m_typing;
};

}  // namespace nivlo::component
