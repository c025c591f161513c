// SPDX-License-Identifier: Apache-2.0
#include "app/ExportCommand.h"

#include "app/ExitCodes.h"
#include "nivlo/ledger/interchange/HistoryExport.h"
#include "nivlo/ledger/interchange/LibraryExport.h"
#include "nivlo/ledger/interchange/OutputDevice.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <unistd.h>

namespace nivlo::app {

using namespace ledger::interchange;

namespace {

// Parses the arguments of export, settles the destination and then the format, and hands the
// writing to the interchange functions. The order matters, because the default format depends on
// the file's name. Everything that can be refused as usage is refused before any output is opened.
constexpr CommandUsage kUsage{
    "export", "usage: nivlo export [--history] [--format csv|xlsx|json] [FILE|-]\n"};

}  // namespace

int runExport(ledger::HostLogin &login, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    const QCommandLineOption history(QStringLiteral("history"));
    parser.addOptions({format, history});
    if (!parser.parse(QStringList{QStringLiteral("export")} + arguments))
        return kUsage.refuse(parser.errorText());
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return kUsage.refuse(QStringLiteral("one FILE at most"));

    // "-" and no file at all are standard output; "./-" is a file of that name.
    const QString file = files.value(0) == u"-" ? QString() : files.value(0);
    // Without --format, "out.json" gives "json" and standard output gives "csv".
    const QString formatName = parser.isSet(format) ? parser.value(format)
                               : file.isEmpty()     ? QStringLiteral("csv")
                                                    : QFileInfo(file).suffix();
    // CSV stays chosen when a file's extension names no format, as with a file that has none; the
    // same unknown name given with --format is an error.
    ExportFormat chosen = ExportFormat::Csv;
    if (const auto named = exportFormatNamed(formatName))
        chosen = *named;
    else if (parser.isSet(format))
        return kUsage.refuse(QStringLiteral("--format must be csv, xlsx or json"));
    // Only an explicit --format xlsx gets here without a file, since the default for standard
    // output is CSV.
    if (chosen == ExportFormat::Xlsx && file.isEmpty())
        return kUsage.refuse(QStringLiteral("XLSX is written to a FILE, not to standard output"));

    // Standard output is written through a device on its descriptor; a named file is passed on by
    // name, so exportLibrary and exportHistory open it themselves.
    if (file.isEmpty()) {
        ledger::interchange::DescriptorDevice out(STDOUT_FILENO);
        if (parser.isSet(history))
            exportHistory(login, chosen, out);
        else
            exportLibrary(login, chosen, out);
    } else if (parser.isSet(history)) {
        exportHistory(login, chosen, file);
    } else {
        exportLibrary(login, chosen, file);
    }
    return ExitCode::kDone;
}

}  // namespace nivlo::app
