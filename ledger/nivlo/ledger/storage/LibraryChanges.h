// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"
#include "nivlo/ledger/storage/Records.h"

#include <functional>
#include <optional>
#include <vector>

namespace nivlo::ledger::storage {

// The whole library as one transaction saw it: groups by id, explanations by
// group and then by code.
struct NIVLO_HOST_EXPORT LibraryContent
{
    std::vector<ExplanationGroup> groups;
    std::vector<Explanation> explanations;
    // The library's data version (Storage::dataVersion) before it was read;
    // none where the back end cannot tell.
    std::optional<qint64> version = std::nullopt;

    // Whether the other content shows the same state of the library, as
    // the data versions prove: false wherever either has none.
    bool isSameStateAs(const LibraryContent &other) const
    {
        return version && other.version == version;
    }
};

// An explanation to add or change, filed under an existing group (its
// groupId) or under one of the groups that the same changes create.
struct NIVLO_HOST_EXPORT PlacedExplanation
{
    Explanation explanation;
    std::optional<std::size_t> newGroup;  // index into LibraryChanges::groupsToCreate
};

// Many changes of the library that are written together or not at all.
// Explanations are deleted first, then groups put back, renamed and created,
// explanations changed, put back and added, and last the groups deleted,
// which must be empty by then. A record put back takes the id it had before
// it was deleted (ids are never given twice, so it is free).
struct NIVLO_HOST_EXPORT LibraryChanges
{
    std::vector<ExplanationGroup> groupsToRestore;
    std::vector<ExplanationGroup> groupsToRename;  // by id, to the name
    std::vector<QString> groupsToCreate;
    std::vector<PlacedExplanation> explanationsToChange;  // by explanation.id
    std::vector<Explanation> explanationsToRestore;
    std::vector<PlacedExplanation> explanationsToAdd;
    std::vector<qint32> explanationsToDelete;
    std::vector<qint32> groupsToDelete;

    std::size_t size() const
    {
        return groupsToRestore.size() + groupsToRename.size() + groupsToCreate.size() +
               explanationsToChange.size() + explanationsToRestore.size() +
               explanationsToAdd.size() + explanationsToDelete.size() + groupsToDelete.size();
    }
};

// Makes the changes from the library's content as it stands inside the
// writing transaction; raises to write nothing.
using ChangePlanner = std::function<LibraryChanges(const LibraryContent &content)>;

// Told how many of the changes are written so far, now and then.
using ChangeProgress = std::function<void(std::size_t written, std::size_t total)>;

}  // namespace nivlo::ledger::storage
