// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/HostComponents.h"

#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/service/DataService.h"
#include "nivlo/ledger/service/GLData.h"
#include "nivlo/framework/HostNames.h"

namespace nivlo::ledger {

// Hands the given registry the host's named objects: the data service through its own registering
// function, the other two as factories, each of which makes a new shared object whenever it is
// called.
void registerHostComponents(automation::Registry &registry)
{
    service::registerDataService(registry);
    registry.add(framework::HostNames::kGLData, [] { return std::make_shared<service::GLData>(); });
    registry.add(framework::HostNames::kShareProps,
                 [] { return std::make_shared<props::ShareProps>(); });
}

}  // namespace nivlo::ledger
