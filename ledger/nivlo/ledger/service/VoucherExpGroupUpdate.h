// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/MemberTable.h"

namespace nivlo::ledger::service {

// "RUDEVUvovavuDov.VoucherExpGroupUpdate": writes explanation groups.
//
//   Create(propertyString, record)     -> the new id
//   Update(propertyString, id, record) -> the id, also written back to id
//   Delete(propertyString, id)
//
// The record holds FName. A group that still holds explanations is not deleted.
class VoucherExpGroupUpdate : public automation::Dispatchable<VoucherExpGroupUpdate>
{
public:
    static const automation::MemberTable<VoucherExpGroupUpdate> &members();
};

}  // namespace nivlo::ledger::service
