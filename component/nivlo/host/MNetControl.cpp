// SPDX-License-Identifier: Apache-2.0
#include "nivlo/host/MNetControl.h"

#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Error.h"
#include "nivlo/framework/ErrorReporter.h"
#include "nivlo/os/ComputerName.h"

#include <utility>

namespace nivlo::host::MNetControl {

using automation::Arg;
using automation::Args;
using automation::Variant;

namespace {
// Claims a task through the login object's "taskexec" call and gives it back through "CommitTask",
// with a handle above 0 standing for a held claim and 0 for none. ClaimedTask joins the two: it
// writes the granted handle into the caller's variable and commits through that same variable when
// destroyed, so the variable must outlive the guard. Moving the guard or handing the claim on
// empties its pointer, which keeps one claim from being committed by two guards.
constexpr qint16 kClaimOperation = 3;
}

qint32 ExecFunc(qint32 first,
                const QString &functionCode,
                qint32 year,
                qint32 period,
                const std::optional<Variant> &extra)
{
    const automation::ObjectPtr login = login::MMTS::GetLoginObject();
    Variant firstArg(first), code(functionCode), yearArg(year), periodArg(period);
    Variant extraArg = extra.value_or(Variant());
    Args args{Arg::ref(firstArg), Arg::ref(code),    GetMachineName(),
              kClaimOperation,    Arg::ref(yearArg), Arg::ref(periodArg)};
    // The host gets a seventh argument only when the caller gave one; otherwise the list ends at
    // six instead of carrying an empty value.
    if (extra)
        args.push_back(Arg::ref(extraArg));

    const qint32 handle = login->call(QStringLiteral("taskexec"), std::move(args)).toInt32();
    // Zero and negative handles both count as a refusal, which leaves 0 free to mean "nothing
    // claimed" in CommitFunc.
    if (handle <= 0)
        throw automation::Error(kConflictError, QStringLiteral("MNetControl.ExecFunc"),
                                login::MMTS::TranslateText(QStringLiteral(
                                    "当前使用的功能与其他用户有冲突,目前无法使用!")));
    return handle;
}

bool CommitFunc(qint32 &handle)
{
    // A handle already committed stops here without a host call: 7 becomes 0 once accepted, and a
    // second CommitFunc returns false.
    if (handle == 0)
        return false;
    Variant handleArg(handle);
    const bool committed = login::MMTS::GetLoginObject()
                               ->call(QStringLiteral("CommitTask"), {Arg::ref(handleArg)})
                               .toBool();
    if (committed)
        handle = 0;
    return committed;
}

QString GetMachineName()
{
    return GetMachineName(os::computerName);
}

QString GetMachineName(const std::function<std::optional<QString>()> &readName)
{
    return readName().value_or(QStringLiteral("NoName"));
}

ClaimedTask::ClaimedTask(qint32 &handleVariable, qint32 grantedHandle) noexcept
    : m_handle(&handleVariable)
{
    handleVariable = grantedHandle;
}

ClaimedTask::ClaimedTask(ClaimedTask &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr))
{}

ClaimedTask::~ClaimedTask()
{
    if (!m_handle)
        return;
    // A commit that fails is reported and made once more, so that a passing
    // failure of the host leaves no claim behind.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            CommitFunc(*m_handle);
            // A commit the host merely declines also ends the loop; only an exception leads to the
            // second attempt, and the handle is then still set.
            return;
        } catch (...) {
            framework::reportCurrentException();
        }
    }
}

qint32 &ClaimedTask::handOn() noexcept
{
    // The guard must still hold its claim: after a move or an earlier handOn the pointer is null,
    // and it is dereferenced here.
    return *std::exchange(m_handle, nullptr);
}

}  // namespace nivlo::host::MNetControl
