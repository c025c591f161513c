// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/LibraryImport.h"
#include "nivlo/ledger/interchange/LibraryRows.h"
#include "nivlo/ledger/interchange/ProblemList.h"
#include "nivlo/ledger/storage/LibraryChanges.h"

namespace nivlo::ledger::interchange {

struct ImportPlan
{
    // The codes and texts of the changes are views into the rows planned:
    // they are written while the rows live.
    storage::LibraryChanges changes;
    ImportSummary summary;
    ChangeListing added;
    ChangeListing changed;
    ChangeListing deleted;
    std::size_t kept = 0;  // explanations no row names, kept where nothing is replaced
    ProblemList problems;  // rows that the library's content refuses
};

// What importing the rows does to the library's content. A row's code names
// the explanation it adds or changes; a group that does not exist is
// created. With replace the library becomes the rows' content: explanations
// that no row names are deleted, and so are groups that no row names. No
// code may come twice, and a new code of digits that equals an existing one
// but for its leading zeros, with the same text, is refused as well (a
// spreadsheet program that read the codes as numbers dropped the zeros).
ImportPlan planImport(const LibraryRows &rows, const storage::LibraryContent &content,
                      bool replace);

}  // namespace nivlo::ledger::interchange
