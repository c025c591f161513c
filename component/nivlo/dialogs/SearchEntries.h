// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/framework/RecordList.h"
#include "nivlo/search/ExplanationIndex.h"
#include "nivlo/ui/HighlightList.h"

#include <QHash>

#include <optional>

// What the library window's search looks through and what it shows of a
// result.
namespace nivlo::dialogs::SearchEntries {

// The explanation list as the search reads it, one entry per row in the
// order of the list, read from the rows where they are: the index is built
// from it without a copy of the rows. A null field counts as empty; a row
// whose id is not a 32-bit number is never found, as the tree cannot show
// it either. Either list may be missing; both are kept while it lives.
class ListEntries : public search::EntrySource
{
public:
    ListEntries(framework::RecordListPtr explanations, framework::RecordListPtr groups);

    std::size_t size() const override;
    qint32 id(std::size_t entry) const override;
    QStringView code(std::size_t entry, QString &scratch) const override;
    QStringView text(std::size_t entry, QString &scratch) const override;

    // The entry with the name of its group (empty where the group is unknown).
    search::Entry entry(std::size_t entry) const;

private:
    std::optional<qint32> validId(std::size_t entry) const;

    framework::RecordListPtr m_explanations;
    framework::RecordListPtr m_groups;
    std::optional<framework::RecordList::Field> m_ids;
    std::optional<framework::RecordList::Field> m_codes;
    std::optional<framework::RecordList::Field> m_texts;
    std::optional<framework::RecordList::Field> m_groupIds;
    QHash<qint32, QString> m_groupNames;
};

// A result as the list shows it: "code - text" as the tree shows the
// explanation, the matched parts emphasised, and the group's name.
ui::HighlightRow resultRow(const search::Entry &entry, const search::Hit &hit);

}  // namespace nivlo::dialogs::SearchEntries
