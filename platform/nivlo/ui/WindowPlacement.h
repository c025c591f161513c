// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QRect>

namespace nivlo::ui {

// The window's frame moved as little as it takes to lie inside the area (a
// screen's available area); a frame larger than the area keeps its top left
// corner inside.
NIVLO_PLATFORM_EXPORT QRect keptInside(QRect frame, const QRect &area);

}  // namespace nivlo::ui
