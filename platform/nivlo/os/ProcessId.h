// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QtGlobal>

namespace nivlo::os {

// The id of the current process, under which the host publishes its login.
NIVLO_PLATFORM_EXPORT qint32 currentProcessId();

}  // namespace nivlo::os
