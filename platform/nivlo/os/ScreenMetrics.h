#pragma once

#include <QSize>

namespace nivlo::os {

// The primary screen as dialogs measure it: its size and how many twips
// (1/1440 inch) fall on one pixel, 1440 divided by the logical DPI.
double twipsPerPixelX();
double twipsPerPixelY();
QSize screenSizePixels();
double screenWidthTwips();
double screenHeightTwips();

}  // namespace nivlo::os
