#include "app/ExportCommand.h"

#include "app/ExitCodes.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/interchange/LibraryExport.h"
#include "nivlo/ledger/interchange/XlsxWriter.h"
#include "nivlo/ledger/storage/Storage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace nivlo::app {

using namespace ledger::interchange;

namespace {

struct ExportRequest
{
    ExportFormat format = ExportFormat::Csv;
    QString file;  // empty: standard output
};

int usageError(const QString &reason)
{
    QTextStream(stderr) << "nivlo export: " << reason << "\n"
                        << "usage: nivlo export [--format csv|xlsx|json] [FILE]\n";
    return ExitCode::kUsageError;
}

void writeStream(const ExportRequest &request,
                 const std::vector<ledger::interchange::LibraryRow> &rows,
                 QIODevice &out)
{
    if (request.format == ExportFormat::Json)
        writeJson(rows, out);
    else
        writeCsv(rows, out);
}

bool writeFile(const ExportRequest &request, const std::vector<LibraryRow> &rows)
{
    if (request.format == ExportFormat::Xlsx)
        return writeXlsx(rows, request.file);
    QSaveFile file(request.file);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    writeStream(request, rows, file);
    return file.commit();
}

}  // namespace

int runExport(ledger::HostLogin &login, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    parser.addOption(format);
    if (!parser.parse(QStringList{QStringLiteral("export")} + arguments))
        return usageError(parser.errorText());
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(QStringLiteral("one FILE at most"));

    ExportRequest request;
    request.file = files.value(0);
    const QString formatName = parser.isSet(format)     ? parser.value(format)
                               : request.file.isEmpty() ? QStringLiteral("csv")
                                                        : QFileInfo(request.file).suffix();
    if (const auto named = exportFormatNamed(formatName))
        request.format = *named;
    else if (parser.isSet(format))
        return usageError(QStringLiteral("--format must be csv, xlsx or json"));
    if (request.format == ExportFormat::Xlsx && request.file.isEmpty())
        return usageError(QStringLiteral("XLSX is written to a FILE, not to standard output"));

    const std::vector<LibraryRow> rows = rowsOfLibrary(login.library()->content());
    if (request.file.isEmpty()) {
        QFile out;
        out.open(stdout, QIODevice::WriteOnly);
        writeStream(request, rows, out);
        return ExitCode::kDone;
    }
    if (!writeFile(request, rows)) {
        QTextStream(stderr)
            << "nivlo: "
            << QCoreApplication::translate("ledger", "无法写入文件“%1”").arg(request.file) << "\n";
        return ExitCode::kWriteRefused;
    }
    return ExitCode::kDone;
}

}  // namespace nivlo::app
