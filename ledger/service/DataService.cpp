/*
 * Ties the names of the explanation components to factories in the registry it is given. No
 * component is made here; each factory call creates a new object, so two callers do not share one
 * through the factory.
 */
#include "ledger/service/DataService.h"

#include "ledger/service/VoucherExpGroupInfo.h"
#include "ledger/service/VoucherExpGroupUpdate.h"
#include "ledger/service/VoucherExpInfo.h"
#include "ledger/service/VoucherExpPicks.h"
#include "ledger/service/VoucherExpUpdate.h"
#include "platform/framework/HostNames.h"

namespace nivlo::ledger {

namespace {

// The component type needs a default constructor, because the factory passes no arguments.
template<class Component>
void add(automation::Registry &registry, const QString &name)
{
    registry.add(name, [] { return std::make_shared<Component>(); });
}

}  // namespace

void registerDataService(automation::Registry &registry)
{
    add<VoucherExpInfo>(registry, HostNames::ExpInfo);
    add<VoucherExpGroupInfo>(registry, HostNames::ExpGroupInfo);
    add<VoucherExpUpdate>(registry, HostNames::ExpUpdate);
    add<VoucherExpGroupUpdate>(registry, HostNames::ExpGroupUpdate);
    add<VoucherExpPicks>(registry, HostNames::ExpPicks);
}

}  // namespace nivlo::ledger
