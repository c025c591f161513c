// SPDX-License-Identifier: Apache-2.0
#include "app/ExitCodes.h"

#include "nivlo/automation/Error.h"
#include "nivlo/host/MNetControl.h"
#include "nivlo/ledger/storage/LedgerErrors.h"

#include <QString>
#include <QTextStream>

namespace nivlo::app {

// Turns failures into exit codes: exitCodeOf goes by the error's number alone, and refuse reports
// a bad command line with its usage.
int exitCodeOf(const automation::Error &error)
{
    if (error.number() == ledger::storage::LedgerError::kNoSuchChange ||
        error.number() == ledger::storage::LedgerError::kNoSuchBatch)
        return ExitCode::kNothingChosen;
    if (error.number() == ledger::storage::LedgerError::kFileUnusable)
        return ExitCode::kUsageError;  // the command line named no file that can be read
    const bool refused = ledger::storage::isRefusedWrite(error.number()) ||
                         error.number() == host::MNetControl::kConflictError;
    // Any number not singled out above counts as a library that cannot be opened or read.
    return refused ? ExitCode::kWriteRefused : ExitCode::kLibraryUnavailable;
}

int CommandUsage::refuse(const QString &reason) const
{
    // Prints, for example, "nivlo export: one FILE at most" and then the usage lines.
    QTextStream(stderr) << "nivlo " << command << ": " << reason << "\n" << lines;
    return ExitCode::kUsageError;
}

}  // namespace nivlo::app
