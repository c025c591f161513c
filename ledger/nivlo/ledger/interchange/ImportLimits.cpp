// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/ImportLimits.h"

#include "nivlo/ledger/storage/LedgerErrors.h"

namespace nivlo::ledger::interchange {

void raiseOverLimit(const QString &message)
{
    storage::raiseLedgerError(storage::LedgerError::kFileTooLarge, message);
}

qint64 megabytes(qint64 bytes)
{
    // Whole units of 1,048,576 bytes, the rest dropped: 268,435,456 gives 256, and 1,572,864 gives
    // 1.
    return bytes >> 20;
}

}  // namespace nivlo::ledger::interchange
