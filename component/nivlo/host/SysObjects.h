// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/Object.h"

#include <QString>

// The ledger client's data object and its system profile.
namespace nivlo::host::SysObjects {

automation::ObjectPtr GetGLData();
automation::ObjectPtr GetSysProfile();
// Reads the current year and period from the system profile and claims the
// task for that function code: what the editor does before a save or delete.
qint32 claimTaskInCurrentPeriod(const QString &functionCode);

// Drops the held ledger data object, as unloading the component does.
void Unload();

}  // namespace nivlo::host::SysObjects
