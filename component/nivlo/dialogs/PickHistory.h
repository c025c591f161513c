// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QtGlobal>

#include <vector>

namespace nivlo::search {
struct Pick;
}

// The explanations this user confirmed, as the host's pick service keeps
// them for the login's property string. A host without a pick service (its
// name is not registered) keeps no history: reading gives none and
// recording does nothing, without a word.
namespace nivlo::dialogs::PickHistory {

// This user's picks, the most recent first. Other errors rise.
std::vector<search::Pick> read();

// Records a confirmed pick of the explanation. Other errors rise.
void record(qint32 explanationId);

}  // namespace nivlo::dialogs::PickHistory
