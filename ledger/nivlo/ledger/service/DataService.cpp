#include "nivlo/ledger/service/DataService.h"

#include "nivlo/ledger/service/VoucherExpGroupInfo.h"
#include "nivlo/ledger/service/VoucherExpGroupUpdate.h"
#include "nivlo/ledger/service/VoucherExpInfo.h"
#include "nivlo/ledger/service/VoucherExpPicks.h"
#include "nivlo/ledger/service/VoucherExpUpdate.h"
#include "nivlo/framework/HostNames.h"

namespace nivlo::ledger::service {

namespace {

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

}  // namespace nivlo::ledger::service
