#include "app/ExitCodes.h"

#include "host/MNetControl.h"
#include "ledger/storage/LedgerErrors.h"
#include "platform/automation/Error.h"

namespace nivlo::app {

int exitCodeOf(const automation::Error &error)
{
    const bool refused =
        ledger::isRefusedWrite(error.number()) || error.number() == MNetControl::ConflictError;
    return refused ? ExitCode::WriteRefused : ExitCode::LibraryUnavailable;
}

}  // namespace nivlo::app
