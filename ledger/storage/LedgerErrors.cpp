/*
 * Throws an automation::Error from a number and message, leaving its source empty.
 */
#include "ledger/storage/LedgerErrors.h"

#include "platform/automation/Error.h"

namespace nivlo::ledger {

void raiseLedgerError(qint32 number, const QString &message)
{
    throw automation::Error(number, QString(), message);
}

}  // namespace nivlo::ledger
