// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/Records.h"

#include <QString>

#include <vector>

namespace nivlo::ledger::tasks {

class LoginObject;

// Claims of functions by a login for as long as the object lives: made from
// this computer in the ledger's current year and period, in the order given,
// as the object is made, and committed however the work under them ends. A
// claim that another login's conflicting claim refuses raises
// LedgerError::kTaskConflict with the message of a refused save; the claims
// made before it are committed and nothing is held.
class HeldClaims
{
public:
    HeldClaims(LoginObject &login, const std::vector<QString> &functionCodes);
    ~HeldClaims();
    HeldClaims(const HeldClaims &) = delete;
    HeldClaims &operator=(const HeldClaims &) = delete;

    // What a write under the claims proves itself with.
    const std::vector<storage::ClaimFence> &fences() const { return m_fences; }

private:
    void commitAll() noexcept;

    LoginObject &m_login;
    std::vector<storage::ClaimFence> m_fences;
};

}  // namespace nivlo::ledger::tasks
