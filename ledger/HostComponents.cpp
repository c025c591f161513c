/*
 * Registers the ledger's data service, GLData and ShareProps under their host names.
 */
#include "ledger/HostComponents.h"

#include "ledger/props/PropertyStore.h"
#include "ledger/service/DataService.h"
#include "ledger/service/GLData.h"
#include "platform/framework/HostNames.h"

namespace nivlo::ledger {

void registerHostComponents(automation::Registry &registry)
{
    registerDataService(registry);
    // A factory, not an instance: each call of it makes a new GLData.
    registry.add(HostNames::GLData, [] { return std::make_shared<GLData>(); });
    registry.add(HostNames::ShareProps, [] { return std::make_shared<ShareProps>(); });
}

}  // namespace nivlo::ledger
