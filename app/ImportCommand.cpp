// SPDX-License-Identifier: Apache-2.0
#include "app/ImportCommand.h"

#include "app/ExitCodes.h"
#include "app/OutputText.h"
#include "nivlo/ledger/interchange/LibraryImport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <unistd.h>

namespace nivlo::app {

using namespace ledger::interchange;

namespace {

// Files of more rows show how far the writing has come.
constexpr std::size_t kProgressRows = 5000;

// Holds the command name with its usage text, so that each refused command line below is answered
// through the same object.
constexpr CommandUsage kUsage{
    "import", "usage: nivlo import FILE|- [--dry-run] [--replace] [--encoding utf-8|gb18030]\n"};

// Prints all six counts, zeros included, so the summary has the same lines whatever the import
// did.
void printSummary(QTextStream &out, const ImportSummary &summary)
{
    out << QCoreApplication::translate("ledger", "新建类别：%1").arg(summary.groupsCreated) << "\n"
        << QCoreApplication::translate("ledger", "新增摘要：%1").arg(summary.added) << "\n"
        << QCoreApplication::translate("ledger", "修改摘要：%1").arg(summary.changed) << "\n"
        << QCoreApplication::translate("ledger", "删除摘要：%1").arg(summary.deleted) << "\n"
        << QCoreApplication::translate("ledger", "未变摘要：%1").arg(summary.unchanged) << "\n"
        << QCoreApplication::translate("ledger", "删除类别：%1").arg(summary.groupsDeleted) << "\n";
}

// "收到货款（收款类）", and the flag where it is set.
QString shownBody(const ListedExplanation &explanation)
{
    // Both texts go into one arg call, which fills the markers in a single pass. With chained
    // calls, an explanation text that itself holds "%2" would have the group put into it.
    QString body =
        QCoreApplication::translate("ledger", "%1（%2）").arg(explanation.text, explanation.group);
    // Only the value 1 adds the flag; any other value leaves the body as it is.
    if (explanation.collect == 1)
        body += QCoreApplication::translate("ledger", " [不参与多栏账汇总]");
    return body;
}

// "101 - 收到货款（收款类）"; a change as "101 - 收到货款（收款类） → 收到货款（改）（收款类）".
QString shown(const ListedChange &change)
{
    // At least one side must be set, since after is dereferenced without a check when before is
    // missing. A change with one side is shown by that side alone.
    const ListedExplanation &first = change.before ? *change.before : *change.after;
    QString line = first.code + QStringLiteral(" - ") + shownBody(first);
    // The code is printed once, taken from the before side; only the body is repeated after the
    // arrow.
    if (change.before && change.after)
        line += QStringLiteral(" → ") + shownBody(*change.after);
    return line;
}

// Prints the changes held in listing.first, then how many more there are. With a count of 25 and
// 20 entries held, the last line speaks of 5 more.
void printListing(QTextStream &out, const QString &title, const ChangeListing &listing)
{
    // An empty listing leaves out its title too.
    if (listing.count == 0)
        return;
    out << title << "\n";
    // The library may still hold a text with a control character.
    for (const ListedChange &change : listing.first)
        out << "  " << outputLine(shown(change)) << "\n";
    // The subtraction is unsigned, and this test keeps it from wrapping below zero.
    if (listing.count > listing.first.size())
        out << "  "
            << QCoreApplication::translate("ledger", "……另有%1条")
                   .arg(listing.count - listing.first.size())
            << "\n";
}

void printChanges(const ImportReport &report, bool dryRun)
{
    // The stream is local, so its buffer is flushed on return and this text comes before the batch
    // line that runImport writes through a stream of its own.
    QTextStream out(stdout);
    if (dryRun)
        out << QCoreApplication::translate("ledger", "试导入，摘要库没有改变") << "\n";
    printSummary(out, report.summary);
    printListing(out, QCoreApplication::translate("ledger", "新增的摘要："), report.added);
    printListing(out, QCoreApplication::translate("ledger", "修改的摘要："), report.changed);
    printListing(out, QCoreApplication::translate("ledger", "删除的摘要："), report.deleted);
    // Shown only where the report counts explanations that the library has and the file lacks,
    // because --replace makes a difference just for those.
    if (report.kept > 0)
        out << QCoreApplication::translate(
                   "ledger", "摘要库中有%1条摘要不在文件中，保留不变（加上 --replace 会删除它们）")
                   .arg(report.kept)
            << "\n";
}

// Every problem by line, then a line that says plainly that nothing is imported.
void printProblems(const ImportReport &report, bool dryRun)
{
    QTextStream err(stderr);
    // The line number is filled in before the message, so a "%1" or "%2" quoted from the file is
    // never taken for a marker.
    for (const RowProblem &problem : report.problems)
        // A message may quote the file, whose text is not checked yet.
        err << outputLine(QCoreApplication::translate("ledger", "第%1行：%2")
                              .arg(problem.line)
                              .arg(problem.message))
            << "\n";
    if (report.problemCount > report.problems.size())
        err << QCoreApplication::translate("ledger", "……另有%1个问题没有列出")
                   .arg(report.problemCount - report.problems.size())
            << "\n";
    // Counts lines, not problems, so the number may differ from the total behind the list above.
    err << (dryRun ? QCoreApplication::translate(
                         "ledger", "试导入失败：文件中有%1行不能导入，改正之前什么也不会导入")
                   : QCoreApplication::translate(
                         "ledger", "文件中有%1行不能导入，什么也没有导入，摘要库没有改变"))
               .arg(report.problemLines)
        << "\n";
}

void printProgress(std::size_t written, std::size_t total)
{
    // A file of exactly 5000 rows shows no progress; one of 5001 does.
    if (total <= kProgressRows)
        return;
    // The carriage return puts each report over the last one. Only the final report, where written
    // equals total, ends the line, so that later output starts on a fresh one.
    QTextStream(stderr)
        << '\r' << QCoreApplication::translate("ledger", "已写入 %1/%2").arg(written).arg(total)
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
    // The parser skips the first element as the program name, hence the "import" in front. parse
    // returns false on a bad option, where process would end the program itself.
    if (!parser.parse(QStringList{QStringLiteral("import")} + arguments))
        return kUsage.refuse(parser.errorText());
    // A lone "-" counts as a positional argument to the parser, so it passes here as the FILE.
    if (parser.positionalArguments().size() != 1)
        return kUsage.refuse(QStringLiteral("one FILE is needed"));
    ImportRequest request;
    request.file = parser.positionalArguments().front();
    request.dryRun = parser.isSet(dryRun);
    request.replace = parser.isSet(replace);
    // The line is redrawn in place: only a terminal shows it so, and in a
    // log or a pipe it is only noise.
    if (::isatty(STDERR_FILENO) == 1)
        request.progress = printProgress;
    if (parser.isSet(encoding)) {
        request.encoding = textEncodingNamed(parser.value(encoding));
        // An unknown name is refused before importLibrary is called, so nothing has been read or
        // written yet.
        if (!request.encoding)
            return kUsage.refuse(QStringLiteral("--encoding must be utf-8 or gb18030"));
    }

    const ImportReport report = importLibrary(login, request);
    // A single problem is enough to end with kWriteRefused, and the summary of changes is then not
    // printed.
    if (report.problemCount > 0) {
        printProblems(report, request.dryRun);
        return ExitCode::kWriteRefused;
    }
    printChanges(report, request.dryRun);
    // The number is the one that runRestore takes after --import. The marker stands twice in the
    // text, and one arg call fills both.
    if (report.batch > 0)
        QTextStream(stdout) << QCoreApplication::translate(
                                   "ledger",
                                   "历史批次：%1（撤销这次导入：nivlo restore --import %1）")
                                   .arg(report.batch)
                            << "\n";
    return ExitCode::kDone;
}

}  // namespace nivlo::app
