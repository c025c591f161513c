// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace nivlo::ui {
class TreeView;
}

namespace nivlo::common {

// Moves a tree's selection down and back up with key-down messages, so that
// it ends on the node it started from, now processed as a keyboard
// selection; where Down cannot move (the last visible node), a second Down
// brings it back. Does nothing when no node is selected; ignores errors.
void NudgeTreeSelection(ui::TreeView &tree);

}  // namespace nivlo::common
