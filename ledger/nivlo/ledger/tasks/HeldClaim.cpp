// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/tasks/HeldClaim.h"

#include "nivlo/automation/Error.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/os/ComputerName.h"

#include <QCoreApplication>

namespace nivlo::ledger::tasks {

HeldClaim::HeldClaim(LoginObject &login, const QString &functionCode) : m_login(login)
{
    const storage::SystemProfile profile = login.library()->systemProfile();
    const qint32 handle =
        login.claim(functionCode, os::computerName().value_or(QStringLiteral("NoName")),
                    profile.year, profile.period);
    if (handle <= 0)
        storage::raiseLedgerError(
            storage::LedgerError::kTaskConflict,
            QCoreApplication::translate("ledger", "当前使用的功能与其他用户有冲突,目前无法使用!"));
    // The latest claim of the function that the login holds: this one.
    m_fence = *login.fenceFor(functionCode);
}

HeldClaim::~HeldClaim()
{
    try {
        m_login.commit(m_fence.claimId);
    } catch (const automation::Error &error) {
        // The login commits what it still holds when it ends.
        qWarning("A claim could not be ended: %s", error.what());
    }
}

}  // namespace nivlo::ledger::tasks
