// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/Registry.h"

namespace nivlo::ledger::service {

// Registers the components of the explanation data service under their
// names (framework::HostNames::kExpInfo, ExpGroupInfo, ExpUpdate, ExpGroupUpdate) and
// the users' pick history (framework::HostNames::kExpPicks).
void registerDataService(automation::Registry &registry);

}  // namespace nivlo::ledger::service
