// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/MemberTable.h"

namespace nivlo::ledger::service {

// "RUDEVUvovavuDov.VoucherExpPicks": each user's pick history, which ranks
// that user's explanations first in the library's search. The user is the
// "User" entry of the property string.
//
//   GetList(propertyString)               -> a RecordList, the most recent pick first, each
//                                            row holding FVoucherExpID, FPickCount and
//                                            FLastPicked (milliseconds since the epoch, a double)
//   Record(propertyString, FVoucherExpID) counts one confirmed pick, now; a pick of an
//                                            explanation that is gone is ignored
class VoucherExpPicks : public automation::Dispatchable<VoucherExpPicks>
{
public:
    static const automation::MemberTable<VoucherExpPicks> &members();
};

}  // namespace nivlo::ledger::service
