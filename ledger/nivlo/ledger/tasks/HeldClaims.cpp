// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/tasks/HeldClaims.h"

#include "nivlo/automation/Error.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/os/ComputerName.h"

#include <QCoreApplication>

namespace nivlo::ledger::tasks {

// Claims are taken one by one, and a fence is stored only after its grant, so m_fences lists
// exactly what has to be undone. With three codes and the second refused, the first is committed,
// the third is never tried and the error is raised.
HeldClaims::HeldClaims(LoginObject &login, const std::vector<QString> &functionCodes)
    : m_login(login)
{
    const storage::SystemProfile profile = login.library()->systemProfile();
    const QString computer = os::computerName().value_or(QStringLiteral("NoName"));
    for (const QString &function : functionCodes) {
        const qint32 handle = login.claim(function, computer, profile.year, profile.period);
        if (handle <= 0) {
            // A constructor that throws gets no destructor call, so the claims already made have
            // to be ended here.
            commitAll();
            storage::raiseLedgerError(
                storage::LedgerError::kTaskConflict,
                QCoreApplication::translate("ledger",
                                            "当前使用的功能与其他用户有冲突,目前无法使用!"));
        }
        // The latest claim of the function that the login holds: this one.
        m_fences.push_back(*login.fenceFor(function));
    }
}

HeldClaims::~HeldClaims()
{
    commitAll();
}

// Errors are caught per claim, so one failed commit does not keep the rest from being ended.
void HeldClaims::commitAll() noexcept
{
    for (const storage::ClaimFence &fence : m_fences) {
        try {
            m_login.commit(fence.claimId);
        } catch (const automation::Error &error) {
            // The login commits what it still holds when it ends.
            qWarning("A claim could not be ended: %s", error.what());
        }
    }
    // Emptied so that no claim is committed a second time.
    m_fences.clear();
}

}  // namespace nivlo::ledger::tasks
