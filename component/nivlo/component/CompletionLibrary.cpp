// SPDX-License-Identifier: Apache-2.0
#include "nivlo/component/CompletionLibrary.h"

#include "nivlo/dialogs/LibraryData.h"
#include "nivlo/dialogs/ListRows.h"
#include "nivlo/dialogs/PickHistory.h"
#include "nivlo/dialogs/SearchEntries.h"
#include "nivlo/dialogs/UserSettings.h"
#include "nivlo/search/ExplanationIndex.h"
#include "nivlo/ui/HandlerErrors.h"

namespace nivlo::component {

namespace {

// A library read longer ago than this is read again at the next attachment.
constexpr qint64 kFreshForMSecs = 60 * 1000;

}  // namespace

// Both are defined here because deleting the unique_ptr members needs their complete types, which
// the header only declares.
CompletionLibrary::CompletionLibrary() = default;
CompletionLibrary::~CompletionLibrary() = default;

void CompletionLibrary::markStaleIfOld()
{
    // An invalid timer means that no reading was started yet. This only ever sets the flag, so an
    // earlier markStale stays in force.
    if (!m_readAt.isValid() || m_readAt.hasExpired(kFreshForMSecs))
        m_needsReading = true;
}

void CompletionLibrary::read()
{
    // Cleared before the reading, so that a failing host is not asked again at each key typed; the
    // timer starts too, so a failed reading also counts as recent.
    m_needsReading = false;
    m_readAt.start();
    const framework::RecordListPtr groups = dialogs::LibraryData::readGroups();
    automation::ObjectPtr expInfo;
    framework::RecordListPtr explanations = dialogs::LibraryData::readExplanations(expInfo);
    // Built in locals first: when a list fails to load, the members keep the previous library and
    // searches go on with it.
    auto entries = std::make_unique<dialogs::SearchEntries::ListEntries>(explanations, groups);
    auto index = std::make_unique<search::ExplanationIndex>(*entries);
    ui::reportingErrors([&index] { index->setPicks(dialogs::PickHistory::read()); });
    // It was made from the old index, so it goes before that index is replaced.
    m_typing.reset();
    m_explanations = std::move(explanations);
    m_entries = std::move(entries);
    m_index = std::move(index);
    m_typing = std::make_unique<search::TypingSearch>(*m_index);
}

std::vector<search::Hit> CompletionLibrary::find(const QString &query, std::size_t limit)
{
    if (!m_typing)
        return {};
    return m_typing->find(query, limit, search::FindOptions{dialogs::UserSettings::fuzzyPinyin()});
}

search::Entry CompletionLibrary::entry(const search::Hit &hit) const
{
    // Needs a completed reading, and a hit found since the latest one, as the hit's entry is
    // looked up in the current entries.
    return m_entries->entry(hit.entry);
}

framework::RecordFieldsPtr CompletionLibrary::rowOf(qint32 explanationId) const
{
    if (!m_explanations)
        return {};
    // Position 0 means that no row has this id.
    const qint32 position =
        dialogs::positionOfId(*m_explanations, QStringLiteral("FVoucherExpID"), explanationId);
    return position ? m_explanations->Item(position) : nullptr;
}

void CompletionLibrary::recordPick(qint32 explanationId)
{
    dialogs::PickHistory::record(explanationId);
    // Before the first completed reading there is no index; read() fetches the picks later.
    if (m_index)
        m_index->setPicks(dialogs::PickHistory::read());
}

}  // namespace nivlo::component
