#pragma once

#include "nivlo/framework/RecordList.h"
#include "nivlo/ui/HighlightList.h"

#include <vector>

namespace nivlo::search {
struct Entry;
struct Hit;
}  // namespace nivlo::search

// What the library window's search looks through and what it shows of a
// result.
namespace nivlo::dialogs::SearchEntries {

// One entry per explanation, in the order of the explanation list, with
// the name of its group (empty where the group is unknown). A null field
// counts as empty; a row whose id is not a 32-bit number is left out, as
// the tree cannot show it either. Either list may be missing.
std::vector<search::Entry> fromLists(const framework::RecordList *explanations,
                                     const framework::RecordList *groups);

// A result as the list shows it: "code - text" as the tree shows the
// explanation, the matched parts emphasised, and the group's name.
ui::HighlightRow resultRow(const search::Entry &entry, const search::Hit &hit);

}  // namespace nivlo::dialogs::SearchEntries
