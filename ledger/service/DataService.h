#pragma once

#include "platform/automation/Registry.h"

namespace nivlo::ledger {

// Registers the four components of the explanation data service under their
// names (HostNames::ExpInfo, ExpGroupInfo, ExpUpdate, ExpGroupUpdate).
void registerDataService(automation::Registry &registry);

}  // namespace nivlo::ledger
