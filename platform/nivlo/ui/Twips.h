// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

class QWidget;

namespace nivlo::ui {

// Dialog geometry is designed in twips; widgets are placed in pixels through
// the screen's twips per pixel (os/ScreenMetrics.h).
NIVLO_PLATFORM_EXPORT int pixelsFromTwipsX(double twips);
NIVLO_PLATFORM_EXPORT int pixelsFromTwipsY(double twips);
NIVLO_PLATFORM_EXPORT double twipsFromPixelsX(int pixels);
NIVLO_PLATFORM_EXPORT double twipsFromPixelsY(int pixels);

// Places a control at left, top with width × height, all in twips, relative
// to its parent.
NIVLO_PLATFORM_EXPORT void setGeometryTwips(
    QWidget *widget, double left, double top, double width, double height);
NIVLO_PLATFORM_EXPORT double widthTwips(const QWidget *widget);
NIVLO_PLATFORM_EXPORT double heightTwips(const QWidget *widget);

}  // namespace nivlo::ui
