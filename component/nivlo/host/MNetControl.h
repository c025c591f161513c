// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/Variant.h"

#include <QString>

#include <functional>
#include <optional>

// Claiming and committing the multi-user task that guards explanation saves
// and deletes, through the host's login object.
namespace nivlo::host::MNetControl {

inline constexpr qint32 kConflictError = 16390;

// Claims a task; returns the handle (above 0) or raises kConflictError.
qint32 ExecFunc(qint32 first,
                const QString &functionCode,
                qint32 year,
                qint32 period,
                const std::optional<automation::Variant> &extra = std::nullopt);
// Commits a task; true when the host accepted, and then handle is set to 0.
bool CommitFunc(qint32 &handle);
// The local computer's name, "NoName" where it cannot be read.
QString GetMachineName();
// The name that readName gives, "NoName" where it gives none.
QString GetMachineName(const std::function<std::optional<QString>()> &readName);

// A granted claim paired with its commit: the guard stores the handle in the
// caller's variable and commits that variable when it goes out of scope, on
// every way out of the scope, unless the claim was handed on. A commit that
// raises is reported through the error reporter, never thrown, and made once
// more.
class ClaimedTask
{
public:
    ClaimedTask(qint32 &handleVariable, qint32 grantedHandle) noexcept;
    ClaimedTask(ClaimedTask &&other) noexcept;
    ClaimedTask(const ClaimedTask &) = delete;
    ClaimedTask &operator=(const ClaimedTask &) = delete;
    ClaimedTask &operator=(ClaimedTask &&) = delete;
    ~ClaimedTask();

    // Hands the claim on: this guard no longer commits it; the caller's
    // variable still holds the handle.
    qint32 &handOn() noexcept;

private:
    qint32 *m_handle;
};

}  // namespace nivlo::host::MNetControl
