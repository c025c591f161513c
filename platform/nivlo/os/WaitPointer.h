// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

namespace nivlo::os {

// The application's mouse pointer: the hourglass while work runs.
NIVLO_PLATFORM_EXPORT void showWaitPointer();
NIVLO_PLATFORM_EXPORT void restorePointer();
NIVLO_PLATFORM_EXPORT bool isWaitPointerShown();

}  // namespace nivlo::os
