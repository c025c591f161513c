// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/LibraryImport.h"

#include "nivlo/automation/Error.h"
#include "nivlo/ledger/HostLogin.h"
#include "nivlo/ledger/interchange/ImportInput.h"
#include "nivlo/ledger/interchange/ImportPlan.h"
#include "nivlo/ledger/interchange/LibraryFileReader.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/os/ComputerName.h"

#include <QCoreApplication>

namespace nivlo::ledger::interchange {

namespace {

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

ImportReport write(HostLogin &login, const LibraryRows &rows, const ImportRequest &request)
{
    tasks::LoginObject &loginObject = *login.loginObject();
    const storage::StoragePtr &library = login.library();
    const storage::SystemProfile profile = library->systemProfile();
    // The claim of adding explanations keeps every other user's saves out.
    const QString &function = tasks::TaskFunction::kAddExplanation;
    const qint32 handle =
        loginObject.claim(function, os::computerName().value_or(QStringLiteral("NoName")),
                          profile.year, profile.period);
    const ClaimGuard guard(loginObject, handle);
    const std::optional<storage::ClaimFence> fence = loginObject.fenceFor(function);
    if (handle <= 0 || !fence)
        storage::raiseLedgerError(
            storage::LedgerError::kTaskConflict,
            QCoreApplication::translate("ledger", "当前使用的功能与其他用户有冲突,目前无法使用!"));
    ImportReport report;
    try {
        // Planned against the content as the transaction sees it.
        library->rewrite(
            *fence,
            [&](const storage::LibraryContent &content) {
                ImportPlan plan = planImport(rows, content, request.replace);
                if (!plan.problems.empty())
                    throw PlanRefused{std::move(plan)};
                storage::LibraryChanges changes = std::move(plan.changes);
                report = reportOf(rows, std::move(plan), true);
                return changes;
            },
            request.progress);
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
