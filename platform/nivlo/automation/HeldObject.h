// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/automation/Object.h"

#include <QString>

namespace nivlo::automation {

// A host component that a module creates by registered name at its first use
// and then keeps for as long as the module lives.
class NIVLO_PLATFORM_EXPORT HeldObject
{
public:
    explicit HeldObject(QString progId) : m_progId(std::move(progId)) {}

    // The held object, created now when none is held. A failed creation
    // raises and holds nothing, so the next call tries again.
    const ObjectPtr &get();
    void release() { m_object.reset(); }

private:
    QString m_progId;
    ObjectPtr m_object;
};

}  // namespace nivlo::automation
