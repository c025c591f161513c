// SPDX-License-Identifier: Apache-2.0
#include "nivlo/common/TreeSelection.h"

#include "nivlo/os/KeyMessage.h"
#include "nivlo/os/VirtualKeys.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/TreeView.h"

namespace nivlo::common {

void NudgeTreeSelection(ui::TreeView &tree)
{
    if (tree.selectedNode() == 0)
        return;
    int remembered = 0;
    // Each step skips its own errors, so a failed one does not keep the later ones from running.
    ui::skippingErrors([&] { remembered = tree.selectedNode(); });
    ui::skippingErrors([&] { os::sendKeyDown(&tree, os::VirtualKey::Down); });
    ui::skippingErrors([&] { os::sendKeyDown(&tree, os::VirtualKey::Up); });
    // With A above B as the last node: from B, Down stays, Up selects A, and the difference calls
    // for another Down.
    if (tree.selectedNode() == remembered)
        return;
    ui::skippingErrors([&] { os::sendKeyDown(&tree, os::VirtualKey::Down); });
}

}  // namespace nivlo::common
