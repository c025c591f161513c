// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/LibraryRows.h"

class QIODevice;

namespace nivlo::ledger::interchange {

// The rows as JSON: {"groups": [{"name", "explanations": [{"code", "text",
// "collect"}]}]}, one group object for each run of rows of one group.
void writeJson(const std::vector<LibraryRow> &rows, QIODevice &out);

}  // namespace nivlo::ledger::interchange
