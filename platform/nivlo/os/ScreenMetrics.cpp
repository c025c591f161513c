// SPDX-License-Identifier: Apache-2.0
#include "nivlo/os/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace nivlo::os {

namespace {

// Measures the primary screen in pixels and twips, asking Qt anew on each call, so a changed DPI
// shows in the next result.
constexpr double kTwipsPerInch = 1440.0;
// What a screen of the classic 96 DPI gives, used when no screen exists.
constexpr double kDefaultDpi = 96.0;

const QScreen *primaryScreen()
{
    return QGuiApplication::primaryScreen();
}

// At 96 DPI a pixel is 1440 / 96 = 15 twips, at 144 DPI 10; a DPI of zero or less counts as 96.
double twipsPerPixel(double logicalDpi)
{
    return kTwipsPerInch / (logicalDpi > 0 ? logicalDpi : kDefaultDpi);
}

}  // namespace

double twipsPerPixelX()
{
    const QScreen *screen = primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchX() : kDefaultDpi);
}

double twipsPerPixelY()
{
    const QScreen *screen = primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchY() : kDefaultDpi);
}

QSize screenSizePixels()
{
    const QScreen *screen = primaryScreen();
    // Without a screen this is the invalid QSize, -1 by -1, not 0 by 0.
    return screen ? screen->size() : QSize();
}

double screenWidthTwips()
{
    return screenSizePixels().width() * twipsPerPixelX();
}

double screenHeightTwips()
{
    return screenSizePixels().height() * twipsPerPixelY();
}

}  // namespace nivlo::os
