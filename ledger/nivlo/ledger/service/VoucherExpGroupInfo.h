// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/MemberTable.h"

namespace nivlo::ledger::service {

// "RUDEVUvovavuDov.VoucherExpGroupInfo": the group list.
//
// GetList(propertyString) returns a RecordList of every group by id, each row
// holding FGroupID and FName.
class VoucherExpGroupInfo : public automation::Dispatchable<VoucherExpGroupInfo>
{
public:
    static const automation::MemberTable<VoucherExpGroupInfo> &members();
};

}  // namespace nivlo::ledger::service
