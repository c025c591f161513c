// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/tasks/ClaimantNames.h"

#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/LineBreaks.h"

#include <QCoreApplication>

namespace nivlo::ledger::tasks {

namespace {

// Both checks below rest on this one test and differ only in the message they raise.
bool isPrintable(const QString &name)
{
    return !storage::holdsLineBreak(name);
}

}  // namespace

void requirePrintableUserName(const QString &user)
{
    // A refused name raises here, so code after the call can rely on the test having passed.
    // LoginObject runs this check once, in its constructor.
    if (!isPrintable(user))
        storage::raiseLedgerError(
            storage::LedgerError::kNameInvalid,
            QCoreApplication::translate("ledger", "用户名不能含有制表符、换行符等控制字符"));
}

void requirePrintableComputerName(const QString &computer)
{
    if (!isPrintable(computer))
        storage::raiseLedgerError(
            storage::LedgerError::kNameInvalid,
            QCoreApplication::translate("ledger", "计算机名不能含有制表符、换行符等控制字符"));
}

}  // namespace nivlo::ledger::tasks
