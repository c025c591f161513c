#pragma once

#include "nivlo/ledger/interchange/LibraryRows.h"
#include "nivlo/ledger/storage/LibraryChanges.h"

namespace nivlo::ledger::interchange {

struct ImportPlan
{
    storage::LibraryChanges changes;
    ImportSummary summary;
    std::vector<RowProblem> problems;  // rows that the library's checks refuse
};

// What importing the rows does to the library's content. A row's code names
// the explanation it adds or changes; a group that does not exist is
// created. With replace the library becomes the rows' content: explanations
// that no row names are deleted, and so are groups that no row names. Every
// row passes the library's own checks of group names, codes and texts, and
// no code may come twice; a row that fails is a problem and changes nothing.
ImportPlan planImport(const std::vector<LibraryRow> &rows,
                      const storage::LibraryContent &content,
                      bool replace);

}  // namespace nivlo::ledger::interchange
