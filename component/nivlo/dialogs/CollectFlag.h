// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/framework/RecordFields.h"

namespace nivlo::dialogs {

// The collect flag that a confirmed pick of the explanation's row leaves:
// FIsCollect 0 makes it false, 1 true, and any other value leaves it as it
// was before.
bool collectFlagAfterPick(const framework::RecordFields &row, bool before);

}  // namespace nivlo::dialogs
