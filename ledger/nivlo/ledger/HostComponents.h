// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"
#include "nivlo/automation/Registry.h"

namespace nivlo::ledger {

// Registers every component of the reference host that the explanation
// library creates by name: the data service, the ledger data object and the
// shared property store (docs/embedding.md lists the names and members).
// Replaces what was registered under those names; raises nothing.
NIVLO_HOST_EXPORT void registerHostComponents(automation::Registry &registry);

}  // namespace nivlo::ledger
