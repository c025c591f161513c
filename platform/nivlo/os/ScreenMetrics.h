// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QSize>

namespace nivlo::os {

// The primary screen as dialogs measure it: its size and how many twips
// (1/1440 inch) fall on one pixel, 1440 divided by the logical DPI.
NIVLO_PLATFORM_EXPORT double twipsPerPixelX();
NIVLO_PLATFORM_EXPORT double twipsPerPixelY();
NIVLO_PLATFORM_EXPORT QSize screenSizePixels();
NIVLO_PLATFORM_EXPORT double screenWidthTwips();
NIVLO_PLATFORM_EXPORT double screenHeightTwips();

}  // namespace nivlo::os
