// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/Twips.h"

#include "nivlo/os/ScreenMetrics.h"

#include <QWidget>

#include <cmath>

namespace nivlo::ui {

// lround rounds to the nearest pixel, halves away from zero: at 15 twips per pixel, 100 twips is
// 6.67 and gives 7.
int pixelsFromTwipsX(double twips)
{
    return int(std::lround(twips / os::twipsPerPixelX()));
}

int pixelsFromTwipsY(double twips)
{
    return int(std::lround(twips / os::twipsPerPixelY()));
}

double twipsFromPixelsX(int pixels)
{
    return pixels * os::twipsPerPixelX();
}

double twipsFromPixelsY(int pixels)
{
    return pixels * os::twipsPerPixelY();
}

void setGeometryTwips(QWidget *widget, double left, double top, double width, double height)
{
    // The four values are rounded separately: at 15 twips per pixel, left 7 and width 7 both give
    // 0, though 14 twips at once would give 1.
    widget->setGeometry(pixelsFromTwipsX(left), pixelsFromTwipsY(top), pixelsFromTwipsX(width),
                        pixelsFromTwipsY(height));
}

double widthTwips(const QWidget *widget)
{
    return twipsFromPixelsX(widget->width());
}

double heightTwips(const QWidget *widget)
{
    return twipsFromPixelsY(widget->height());
}

}  // namespace nivlo::ui
