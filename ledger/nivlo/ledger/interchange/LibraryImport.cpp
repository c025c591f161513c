// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/LibraryImport.h"

#include "nivlo/automation/Error.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/interchange/ImportInput.h"
#include "nivlo/ledger/interchange/ImportPlan.h"
#include "nivlo/ledger/interchange/LibraryFileReader.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/tasks/HeldClaims.h"
#include "nivlo/ledger/tasks/LoginObject.h"

#include <QCoreApplication>

#include <vector>

namespace nivlo::ledger::interchange {

namespace {

// A plan that the library's content refuses inside the writing transaction,
// which it ends with nothing written.
struct PlanRefused
{
    ImportPlan plan;
};

ImportReport reportOf(const LibraryRows &rows, ImportPlan plan, bool written)
{
    ImportReport report;
    report.written = written;
    report.summary = plan.summary;
    report.added = std::move(plan.added);
    report.changed = std::move(plan.changed);
    report.deleted = std::move(plan.deleted);
    report.kept = plan.kept;
    const ProblemList problems = ProblemList::merged(rows.problems, plan.problems);
    report.problems = problems.listed();
    report.problemCount = problems.count();
    report.problemLines = problems.lines();
    return report;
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
// ledger's function catalogue lists. Its write proves every claim held.
ImportReport write(HostLogin &login, const LibraryRows &rows, const ImportRequest &request)
{
    tasks::LoginObject &loginObject = *login.loginObject();
    const storage::StoragePtr &library = login.library();
    const storage::LibraryContent seen = library->content();
    ImportPlan planned = planImport(rows, seen, request.replace);
    const bool changing = changesOrDeletes(planned.changes);
    std::vector<QString> functions = {tasks::TaskFunction::kAddExplanation};
    if (changing)
        functions.push_back(tasks::TaskFunction::kChangeExplanation);
    const tasks::HeldClaims claims(loginObject, functions);
    ImportReport report;
    try {
        // Planned against the content as the transaction sees it: the plan
        // made before the claims holds where nothing changed since.
        report.batch = library->rewrite(
            claims.fences(), seen,
            [&](const storage::LibraryContent &content) {
                ImportPlan plan = content.isSameStateAs(seen)
                                      ? std::move(planned)
                                      : planImport(rows, content, request.replace);
                if (!plan.problems.empty())
                    throw PlanRefused{std::move(plan)};
                // The library changed since it was looked at: what the
                // import needs now was not claimed.
                if (!changing && changesOrDeletes(plan.changes))
                    raiseConflict();
                storage::LibraryChanges changes = std::move(plan.changes);
                report = reportOf(rows, std::move(plan), true);
                return changes;
            },
            request.progress, loginObject.author());
    } catch (PlanRefused &refused) {
        return reportOf(rows, std::move(refused.plan), false);
    }
    return report;
}

}  // namespace

ImportReport importLibrary(HostLogin &login, const ImportRequest &request)
{
    const LibraryRows rows = readLibraryFile(readImportInput(request.file), request.encoding);
    if (request.dryRun || !rows.problems.empty())
        return reportOf(rows, planImport(rows, login.library()->content(), request.replace),
                        false);
    return write(login, rows, request);
}

}  // namespace nivlo::ledger::interchange
