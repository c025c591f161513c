// SPDX-License-Identifier: Apache-2.0
#include "app/HistoryCommand.h"

#include "app/CommandNumbers.h"
#include "app/ExitCodes.h"
#include "app/HistoryPrinter.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/interchange/HistoryExport.h"
#include "nivlo/ledger/interchange/OutputDevice.h"
#include "nivlo/ledger/storage/Storage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <unistd.h>

namespace nivlo::app {

namespace {

// Builds a HistoryQuery from the arguments and lists the changes it finds, either as JSON through
// exportHistory or as rows through HistoryPrinter. Each value is checked before the library is
// read, so a refused command line prints no partial listing. Both ways count what they wrote, and
// a count of zero becomes exit code 1.
constexpr CommandUsage kUsage{
    "history", "usage: nivlo history [CODE] [--since DATE] [--user NAME] [--batch N] [--json]\n"};

// A date, or a date and time, in this computer's local time.
std::optional<qint64> secondsOfDate(const QString &text)
{
    // Each format has to fit the whole text, so their order does not matter: a date followed by
    // 14:30 fails the first and fits the second. A date alone means midnight at its start. A day
    // that does not exist, such as 30 February, fits none.
    for (const QString &format :
         {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-MM-dd HH:mm"),
          QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm"),
          QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
        const QDateTime time = QDateTime::fromString(text.trimmed(), format);
        if (time.isValid())
            return time.toSecsSinceEpoch();
    }
    return std::nullopt;
}

}  // namespace

int runHistory(ledger::HostLogin &login, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption since(QStringLiteral("since"), QString(), QStringLiteral("DATE"));
    // Reaches this parser because parseCommandLine leaves a --user given after history to the
    // command; one before it is the login name.
    const QCommandLineOption user(QStringLiteral("user"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption batch(QStringLiteral("batch"), QString(), QStringLiteral("N"));
    const QCommandLineOption json(QStringLiteral("json"));
    parser.addOptions({since, user, batch, json});
    if (!parser.parse(QStringList{QStringLiteral("history")} + arguments))
        return kUsage.refuse(parser.errorText());
    const QStringList codes = parser.positionalArguments();
    if (codes.size() > 1)
        return kUsage.refuse(QStringLiteral("one CODE at most"));

    // Conditions that were not given are left as HistoryQuery sets them up; those that are given
    // apply together.
    ledger::storage::HistoryQuery query;
    if (!codes.isEmpty())
        query.code = codes.front();
    if (parser.isSet(since)) {
        query.sinceSeconds = secondsOfDate(parser.value(since));
        if (!query.sinceSeconds)
            return kUsage.refuse(QStringLiteral("--since needs a date: YYYY-MM-DD [HH:MM[:SS]]"));
    }
    if (parser.isSet(user))
        query.user = parser.value(user);
    if (parser.isSet(batch)) {
        // The same rule as for other numbers of the command line: "0", "-3" and "12a" give nothing
        // and are refused.
        query.batch = positiveNumber(parser.value(batch));
        if (!query.batch)
            return kUsage.refuse(QStringLiteral("--batch needs a number above 0"));
    }

    if (parser.isSet(json)) {
        ledger::interchange::DescriptorDevice out(STDOUT_FILENO);
        // The returned count decides the exit code; no message goes to standard error from here
        // when it is zero.
        return ledger::interchange::exportHistory(login, ledger::interchange::ExportFormat::Json,
                                                  out, query) > 0
                   ? ExitCode::kDone
                   : ExitCode::kNothingChosen;
    }
    ledger::storage::Storage &library = *login.library();
    HistoryPrinter printer(library);
    // Prints each entry as it is handed over, so this function does not gather the history in
    // memory.
    library.history(query, [&](const ledger::storage::HistoryEntry &entry) {
        printer.print(entry);
        return true;
    });
    // finish() has to be called in any case: it flushes the rows and tells how many there were.
    if (printer.finish() > 0)
        return ExitCode::kDone;
    // Goes to standard error, so that standard output stays empty when nothing was found, without
    // even a header.
    QTextStream(stderr) << QCoreApplication::translate("ledger", "历史中没有这样的变更") << "\n";
    return ExitCode::kNothingChosen;
}

}  // namespace nivlo::app
