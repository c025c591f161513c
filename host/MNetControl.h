#pragma once

#include "platform/automation/Variant.h"

#include <QString>

#include <functional>
#include <optional>

// Claiming and committing the multi-user task that guards explanation saves
// and deletes, through the host's login object.
namespace nivlo::MNetControl {

inline constexpr qint32 ConflictError = 16390;

// Claims a task; returns the handle (above 0) or raises ConflictError.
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

}  // namespace nivlo::MNetControl
