// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/LibraryChanges.h"

#include <functional>

namespace nivlo::ledger::storage {

// The content in library order, the order of a library file: each group by
// id with each of its explanations by code, or alone where it holds none
// (explanation null). Explanations of no group of the content are left out.
void forEachRow(const LibraryContent &content,
                const std::function<void(const ExplanationGroup &, const Explanation *)> &visit);

}  // namespace nivlo::ledger::storage
