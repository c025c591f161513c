// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/LibraryImport.h"

#include "nivlo/automation/Error.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/interchange/CsvReader.h"
#include "nivlo/ledger/interchange/ImportPlan.h"
#include "nivlo/ledger/interchange/XlsxReader.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/tasks/HeldClaim.h"
#include "nivlo/ledger/tasks/LoginObject.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace nivlo::ledger::interchange {

namespace {

QByteArray readInput(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        storage::raiseLedgerError(
            storage::LedgerError::kFileUnusable,
            QCoreApplication::translate("ledger", "无法读取文件“%1”").arg(storage::shownLocation(path)));
    return file.readAll();
}

// XLSX is a ZIP archive; anything else is read as CSV.
Sheet readSheet(const QByteArray &bytes, const ImportRequest &request)
{
    if (bytes.startsWith("PK\x03\x04"))
        return readXlsx(request.file);
    return readCsv(bytes, request.encoding.value_or(detectEncoding(bytes)));
}

void reportProblems(ImportReport &report, std::vector<RowProblem> problems)
{
    std::stable_sort(problems.begin(), problems.end(),
                     [](const RowProblem &a, const RowProblem &b) { return a.line < b.line; });
    for (std::size_t i = 0; i < problems.size(); ++i)
        report.problemLines += i == 0 || problems[i - 1].line != problems[i].line;
    report.problems = std::move(problems);
}

void write(HostLogin &login, const LibraryRows &rows, const ImportRequest &request,
           ImportReport &report)
{
    tasks::LoginObject &loginObject = *login.loginObject();
    // The claim of adding explanations keeps every other user's saves out.
    const tasks::HeldClaim claim(loginObject, tasks::TaskFunction::kAddExplanation);
    const auto planner = [&](const storage::LibraryContent &content) {
        ImportPlan plan = planImport(rows.rows, content, request.replace);
        report.summary = plan.summary;
        return std::move(plan.changes);
    };
    report.batch =
        login.library()->rewrite(claim.fence(), planner, request.progress, loginObject.author());
    report.written = true;
}

}  // namespace

ImportReport importLibrary(HostLogin &login, const ImportRequest &request)
{
    const LibraryRows rows = rowsOfSheet(readSheet(readInput(request.file), request));
    const ImportPlan plan = planImport(rows.rows, login.library()->content(), request.replace);
    std::vector<RowProblem> problems = rows.problems;
    problems.insert(problems.end(), plan.problems.begin(), plan.problems.end());
    ImportReport report;
    report.summary = plan.summary;
    reportProblems(report, std::move(problems));
    if (!request.dryRun && report.problems.empty())
        write(login, rows, request, report);
    return report;
}

}  // namespace nivlo::ledger::interchange
