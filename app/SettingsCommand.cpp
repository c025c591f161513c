// SPDX-License-Identifier: Apache-2.0
#include "app/SettingsCommand.h"

#include "app/CommandNumbers.h"
#include "app/ExitCodes.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/storage/Storage.h"

#include <QTextStream>

namespace nivlo::app {

namespace {

const QString kHistoryDays = QStringLiteral("history-days");
// Upper limit for DAYS, used both in the usage text and in the check, so the two agree.
constexpr qint64 kMostHistoryDays = 36525;

int usageError()
{
    QTextStream(stderr) << "usage: nivlo settings [history-days [DAYS]]  (DAYS: 1 to "
                        << kMostHistoryDays << ")\n";
    return ExitCode::kUsageError;
}

}  // namespace

int runSettings(ledger::HostLogin &login, const QStringList &arguments)
{
    // The name is checked before the library is touched.
    if (arguments.size() > 2 || (!arguments.isEmpty() && arguments.front() != kHistoryDays))
        return usageError();
    ledger::storage::Storage &library = *login.library();
    if (arguments.size() == 2) {
        const std::optional<qint64> days = positiveNumber(arguments[1], kMostHistoryDays);
        if (!days)
            return usageError();
        // The cast loses nothing, as the number is at most 36525.
        library.setHistoryRetentionDays(qint32(*days));
    }
    QTextStream out(stdout);
    // The name goes in front only when all settings are listed; "settings history-days" prints the
    // bare number.
    if (arguments.isEmpty())
        out << kHistoryDays << '\t';
    // Read from the library again, also after setting it.
    out << library.historyRetentionDays() << "\n";
    return ExitCode::kDone;
}

}  // namespace nivlo::app
