// SPDX-License-Identifier: Apache-2.0
#include "app/RestoreCommand.h"

#include "app/CommandNumbers.h"
#include "app/ExitCodes.h"
#include "app/HistoryPrinter.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/history/Restore.h"
#include "nivlo/ledger/storage/Storage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace nivlo::app {

namespace {

constexpr CommandUsage kUsage{"restore",
                              "usage: nivlo restore CHANGE | --import N\n"
                              "  (CHANGE and N: the numbers that nivlo history lists)\n"};

}  // namespace

// Turns the arguments into one number, lets the history code undo or restore by it, and then
// prints the batch that this wrote.
int runRestore(ledger::HostLogin &login, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption import(QStringLiteral("import"), QString(), QStringLiteral("N"));
    parser.addOption(import);
    if (!parser.parse(QStringList{QStringLiteral("restore")} + arguments))
        return kUsage.refuse(parser.errorText());
    const QStringList changes = parser.positionalArguments();
    // The equality refuses both forms together and neither of them. The second test is for several
    // changes next to --import: with two, the first test compares true with false and lets them
    // through.
    if (parser.isSet(import) == (changes.size() == 1) || changes.size() > 1)
        return kUsage.refuse(QStringLiteral("give one CHANGE or --import N"));
    // front() needs an entry, and the check above leaves exactly one wherever --import is missing.
    const std::optional<qint64> number =
        positiveNumber(parser.isSet(import) ? parser.value(import) : changes.front());
    if (!number)
        return kUsage.refuse(QStringLiteral("CHANGE and N are numbers above 0"));

    ledger::tasks::LoginObject &loginObject = *login.loginObject();
    const qint64 batch = parser.isSet(import)
                             ? ledger::history::undoBatch(loginObject, *number)
                             : ledger::history::restoreChange(loginObject, *number);
    // Batch 0 means that nothing had to be written, which counts as success and prints no listing.
    if (batch == 0) {
        QTextStream(stdout) << QCoreApplication::translate("ledger", "已经是这样，摘要库没有改变")
                            << "\n";
        return ExitCode::kDone;
    }
    ledger::storage::Storage &library = *login.library();
    HistoryPrinter printer(library);
    ledger::storage::HistoryQuery written;
    // Limits the query to the new batch, so older changes of the same records are not printed.
    written.batch = batch;
    library.history(written, [&](const ledger::storage::HistoryEntry &entry) {
        printer.print(entry);
        return true;
    });
    printer.finish();
    return ExitCode::kDone;
}

}  // namespace nivlo::app
