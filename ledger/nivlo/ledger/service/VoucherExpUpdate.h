// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/MemberTable.h"

namespace nivlo::ledger::service {

// "RUDEVUvovavuDov.VoucherExpUpdate": writes explanations.
//
//   Create(propertyString, record)   -> the new id
//   Update(propertyString, id, record) -> the id, also written back to id
//   Delete(propertyString, id)
//
// The record holds FNumber, FExplanation, FGroupID and FIsCollect (any value
// that is true gives 1). A write that breaks a check of the library is
// refused with its message and writes nothing. Where this process's login
// holds a claim of the function that guards the write ("Gl0704" for Create,
// "Gl0705" for Update and Delete), the write is fenced with it: refused, and
// nothing written, when that claim is no longer held.
class VoucherExpUpdate : public automation::Dispatchable<VoucherExpUpdate>
{
public:
    static const automation::MemberTable<VoucherExpUpdate> &members();
};

}  // namespace nivlo::ledger::service
