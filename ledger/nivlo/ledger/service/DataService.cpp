// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/service/DataService.h"

#include "nivlo/ledger/service/VoucherExpGroupInfo.h"
#include "nivlo/ledger/service/VoucherExpGroupUpdate.h"
#include "nivlo/ledger/service/VoucherExpInfo.h"
#include "nivlo/ledger/service/VoucherExpPicks.h"
#include "nivlo/ledger/service/VoucherExpUpdate.h"
#include "nivlo/framework/HostNames.h"

namespace nivlo::ledger::service {

namespace {

// Fills an automation registry with the five components of the data service, each under its host
// name. registerDataService() pairs names with types, and add() stores a factory for each, so
// nothing is constructed at registration and every call of a factory makes a new object. A
// component therefore needs a default constructor.
template<class Component>
void add(automation::Registry &registry, const QString &name)
{
    registry.add(name, [] { return std::make_shared<Component>(); });
}

}  // namespace

void registerDataService(automation::Registry &registry)
{
    add<VoucherExpInfo>(registry, framework::HostNames::kExpInfo);
    add<VoucherExpGroupInfo>(registry, framework::HostNames::kExpGroupInfo);
    add<VoucherExpUpdate>(registry, framework::HostNames::kExpUpdate);
    add<VoucherExpGroupUpdate>(registry, framework::HostNames::kExpGroupUpdate);
    add<VoucherExpPicks>(registry, framework::HostNames::kExpPicks);
}

}  // namespace nivlo::ledger::service
