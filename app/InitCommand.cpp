// SPDX-License-Identifier: Apache-2.0
#include "app/InitCommand.h"

#include "app/ExitCodes.h"
#include "app/OutputText.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Libraries.h"

#include <QCoreApplication>
#include <QTextStream>

namespace nivlo::app {

int runInit(const Options &options)
{
    // A copy, because removeAll takes the flag out of the list. It may stand before or after the
    // location and may be repeated: "a.db --empty" leaves just "a.db".
    QStringList arguments = options.commandArguments;
    const bool empty = arguments.removeAll(QStringLiteral("--empty")) > 0;
    // With the flag gone, whatever still begins with a dash is an unknown option.
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments[0].startsWith(u'-'))) {
        QTextStream(stderr) << "usage: nivlo init [LIBRARY] [--empty]\n";
        return ExitCode::kUsageError;
    }
    // Without an argument the location from the options stands; a given one is checked first and
    // then replaced by its key.
    QString location = options.library;
    if (!arguments.isEmpty()) {
        if (const QString error = locationError(arguments[0], QStringLiteral("LIBRARY"));
            !error.isEmpty()) {
            QTextStream(stderr) << "nivlo: " << error << "\n";
            return ExitCode::kUsageError;
        }
        location = ledger::storage::libraryKey(arguments[0]);
    }
    // The standard explanations in the language of the command line (--lang).
    reportOpeningNotice(*ledger::storage::createLibrary(
        location, empty ? ledger::storage::Opening::NewEmpty : ledger::storage::Opening::NewStandard,
        options.language));
    // Reached only when createLibrary has not thrown, as errors are not caught here.
    QTextStream(stdout) << QCoreApplication::translate("ledger", "已新建摘要库 %1")
                               .arg(ledger::storage::shownLocation(location))
                        << "\n";
    return ExitCode::kDone;
}

}  // namespace nivlo::app
