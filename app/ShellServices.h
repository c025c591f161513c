#pragma once

#include "platform/automation/Registry.h"

namespace nivlo::app {

// Registers the shell services of the ledger client: language information,
// resource loader, font loader, help tool, notation component and the
// message-box error presenter.
void registerShellServices(automation::Registry &registry);

}  // namespace nivlo::app
