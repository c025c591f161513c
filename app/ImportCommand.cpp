#include "app/ImportCommand.h"

#include "app/ExitCodes.h"
#include "app/OutputText.h"
#include "nivlo/ledger/interchange/LibraryImport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace nivlo::app {

using namespace ledger::interchange;

namespace {

// Files of more rows show how far the writing has come.
constexpr std::size_t kProgressRows = 5000;

int usageError(const QString &reason)
{
    QTextStream(stderr)
        << "nivlo import: " << reason << "\n"
        << "usage: nivlo import FILE [--dry-run] [--replace] [--encoding utf-8|gb18030]\n";
    return ExitCode::kUsageError;
}

void printSummary(const ImportSummary &summary)
{
    QTextStream out(stdout);
    out << QCoreApplication::translate("ledger", "新建类别:%1").arg(summary.groupsCreated) << "\n"
        << QCoreApplication::translate("ledger", "新增摘要:%1").arg(summary.added) << "\n"
        << QCoreApplication::translate("ledger", "修改摘要:%1").arg(summary.changed) << "\n"
        << QCoreApplication::translate("ledger", "删除摘要:%1").arg(summary.deleted) << "\n"
        << QCoreApplication::translate("ledger", "未变摘要:%1").arg(summary.unchanged) << "\n"
        << QCoreApplication::translate("ledger", "删除类别:%1").arg(summary.groupsDeleted) << "\n";
}

// Every problem by line, then how many lines have one.
void printProblems(const ImportReport &report)
{
    QTextStream err(stderr);
    for (const RowProblem &problem : report.problems)
        // A message may quote the file, whose text is not checked yet.
        err << outputLine(QCoreApplication::translate("ledger", "第%1行:%2")
                              .arg(problem.line)
                              .arg(problem.message))
            << "\n";
    err << QCoreApplication::translate("ledger", "文件中有%1行不能导入,摘要库没有改变")
               .arg(report.problemLines)
        << "\n";
}

void printProgress(std::size_t written, std::size_t total)
{
    if (total <= kProgressRows)
        return;
    QTextStream(stderr) << '\r'
                        << QCoreApplication::translate("ledger", "已写入 %1/%2")
                               .arg(written)
                               .arg(total)
                        << (written == total ? "\n" : "");
}

}  // namespace

int runImport(ledger::HostLogin &login, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption dryRun(QStringLiteral("dry-run"));
    const QCommandLineOption replace(QStringLiteral("replace"));
    const QCommandLineOption encoding(QStringLiteral("encoding"), QString(),
                                      QStringLiteral("ENCODING"));
    parser.addOptions({dryRun, replace, encoding});
    if (!parser.parse(QStringList{QStringLiteral("import")} + arguments))
        return usageError(parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return usageError(QStringLiteral("one FILE is needed"));
    ImportRequest request;
    request.file = parser.positionalArguments().front();
    request.dryRun = parser.isSet(dryRun);
    request.replace = parser.isSet(replace);
    request.progress = printProgress;
    if (parser.isSet(encoding)) {
        request.encoding = textEncodingNamed(parser.value(encoding));
        if (!request.encoding)
            return usageError(QStringLiteral("--encoding must be utf-8 or gb18030"));
    }

    const ImportReport report = importLibrary(login, request);
    if (request.dryRun) {
        QTextStream(stdout) << QCoreApplication::translate("ledger", "试导入,摘要库没有改变")
                            << "\n";
        printSummary(report.summary);
    }
    if (!report.problems.empty()) {
        printProblems(report);
        return ExitCode::kWriteRefused;
    }
    if (report.written)
        printSummary(report.summary);
    return ExitCode::kDone;
}

}  // namespace nivlo::app
