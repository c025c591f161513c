// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/LibraryImport.h"

#include "nivlo/automation/Error.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/interchange/CsvReader.h"
#include "nivlo/ledger/interchange/ImportPlan.h"
#include "nivlo/ledger/interchange/XlsxReader.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/os/ComputerName.h"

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

// Ends the claim however the import ends.
class ClaimGuard
{
public:
    ClaimGuard(tasks::LoginObject &login, qint32 handle) : m_login(login), m_handle(handle) {}
    ~ClaimGuard()
    {
        try {
            m_login.commit(m_handle);
        } catch (const automation::Error &error) {
            // The login commits what it still holds when it ends.
            qWarning("The claim of the import could not be ended: %s", error.what());
        }
    }
    ClaimGuard(const ClaimGuard &) = delete;
    ClaimGuard &operator=(const ClaimGuard &) = delete;

private:
    tasks::LoginObject &m_login;
    qint32 m_handle;
};

void reportProblems(ImportReport &report, std::vector<RowProblem> problems)
{
    std::stable_sort(problems.begin(), problems.end(),
                     [](const RowProblem &a, const RowProblem &b) { return a.line < b.line; });
    for (std::size_t i = 0; i < problems.size(); ++i)
        report.problemLines += i == 0 || problems[i - 1].line != problems[i].line;
    report.problems = std::move(problems);
}

[[noreturn]] void raiseConflict()
{
    storage::raiseLedgerError(
        storage::LedgerError::kTaskConflict,
        QCoreApplication::translate("ledger", "当前使用的功能与其他用户有冲突,目前无法使用!"));
}

bool changesOrDeletes(const storage::LibraryChanges &changes)
{
    return !changes.explanationsToChange.empty() || !changes.explanationsToDelete.empty() ||
           !changes.groupsToDelete.empty();
}

// An import claims every function it carries out: adding explanations
// ("Gl0704") and, where it changes or deletes any, changing them ("Gl0705"),
// so that no clerk's save or delete comes between, whatever conflicts a
// ledger's function catalogue lists.
void write(HostLogin &login, const LibraryRows &rows, const ImportRequest &request,
           ImportReport &report)
{
    tasks::LoginObject &loginObject = *login.loginObject();
    const storage::StoragePtr &library = login.library();
    const storage::SystemProfile profile = library->systemProfile();
    const ImportSummary &planned = report.summary;
    const bool changing = planned.changed > 0 || planned.deleted > 0 || planned.groupsDeleted > 0;
    std::vector<QString> functions = {tasks::TaskFunction::kAddExplanation};
    if (changing)
        functions.push_back(tasks::TaskFunction::kChangeExplanation);
    std::vector<std::unique_ptr<ClaimGuard>> guards;
    std::vector<storage::ClaimFence> fences;
    for (const QString &function : functions) {
        const qint32 handle =
            loginObject.claim(function, os::computerName().value_or(QStringLiteral("NoName")),
                              profile.year, profile.period);
        guards.push_back(std::make_unique<ClaimGuard>(loginObject, handle));
        const std::optional<storage::ClaimFence> fence = loginObject.fenceFor(function);
        if (handle <= 0 || !fence)
            raiseConflict();
        fences.push_back(*fence);
    }
    const auto planner = [&](const storage::LibraryContent &content) {
        ImportPlan plan = planImport(rows.rows, content, request.replace);
        // The library changed since the plan was shown: what it needs now was not claimed.
        if (!changing && changesOrDeletes(plan.changes))
            raiseConflict();
        report.summary = plan.summary;
        return std::move(plan.changes);
    };
    library->rewrite(fences, planner, request.progress);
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
