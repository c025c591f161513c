// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/Storage.h"
#include "nivlo/automation/MemberTable.h"

namespace nivlo::ledger::service {

// "ROROREdid.GLData": the ledger's data object for the library that the
// process's published property string names. SystemProfile gives an object
// whose GLGetCurrentYear and GLGetCurrentPeriod read the library's current
// year and period; Refresh looks up the library again, so that a new login
// of the process is followed.
class GLData : public automation::Dispatchable<GLData>
{
public:
    const storage::StoragePtr &library();
    void Refresh() { m_library.reset(); }

    static const automation::MemberTable<GLData> &members();

private:
    storage::StoragePtr m_library;
};

}  // namespace nivlo::ledger::service
