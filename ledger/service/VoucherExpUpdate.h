#pragma once

#include "platform/automation/MemberTable.h"

namespace nivlo::ledger {

// "RUDEVUvovavuDov.VoucherExpUpdate": writes explanations.
//
//   Create(propertyString, record)   -> the new id
//   Update(propertyString, id, record) -> the id, also written back to id
//   Delete(propertyString, id)
//
// The record holds FNumber, FExplanation, FGroupID and FIsCollect (any value
// that is true gives 1). A write that breaks a check of the library is
// refused with its message and writes nothing.
class VoucherExpUpdate : public automation::Dispatchable<VoucherExpUpdate>
{
public:
    static const automation::MemberTable<VoucherExpUpdate> &members();
};

}  // namespace nivlo::ledger
