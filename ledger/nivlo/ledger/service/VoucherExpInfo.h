// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/MemberTable.h"

namespace nivlo::ledger::service {

// "RUDEVUvovavuDov.VoucherExpInfo": the explanation list.
//
// GetList(propertyString, [filter], [order]) returns a recordset of the
// explanations with FVoucherExpID, FNumber, FExplanation, FGroupID and
// FIsCollect. The order is field names separated by "," (each may be followed
// by ASC or DESC; "FGroupID,FNumber" when omitted or empty); rows that tie
// come in id order. The filter, when given and not empty, is a group id: only
// that group's explanations are listed.
class VoucherExpInfo : public automation::Dispatchable<VoucherExpInfo>
{
public:
    static const automation::MemberTable<VoucherExpInfo> &members();
};

}  // namespace nivlo::ledger::service
