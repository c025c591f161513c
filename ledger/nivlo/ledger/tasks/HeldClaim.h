// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/Records.h"

#include <QString>

namespace nivlo::ledger::tasks {

class LoginObject;

// A claim of one function by a login for as long as the object lives: made
// from this computer in the ledger's current year and period as the object
// is made, committed however the work under it ends. A claim that another
// login's conflicting claim refuses raises LedgerError::kTaskConflict with
// the message of a refused save, and nothing is held.
class HeldClaim
{
public:
    HeldClaim(LoginObject &login, const QString &functionCode);
    ~HeldClaim();
    HeldClaim(const HeldClaim &) = delete;
    HeldClaim &operator=(const HeldClaim &) = delete;

    // What a write under the claim proves itself with.
    const storage::ClaimFence &fence() const { return m_fence; }

private:
    LoginObject &m_login;
    storage::ClaimFence m_fence;
};

}  // namespace nivlo::ledger::tasks
