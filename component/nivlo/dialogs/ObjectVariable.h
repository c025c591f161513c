// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/Error.h"

#include <QString>

#include <memory>

namespace nivlo::dialogs {

// The object an object variable holds; Error 91 when it holds none (a list
// that was never loaded, a window shown without its return object), raised
// as the component's own run-time error for either dialog.
template<class T>
T &objectOf(const std::shared_ptr<T> &variable, const QString &name)
{
    constexpr qint32 kObjectVariableNotSet = 91;
    if (!variable)
        throw automation::Error(kObjectVariableNotSet, QStringLiteral("Nivlo"),
                                QStringLiteral("Object variable not set: %1").arg(name));
    return *variable;
}

}  // namespace nivlo::dialogs
