#pragma once

class QWidget;

namespace nivlo::ui {

// Dialog geometry is designed in twips; widgets are placed in pixels through
// the screen's twips per pixel (os/ScreenMetrics.h).
int pixelsFromTwipsX(double twips);
int pixelsFromTwipsY(double twips);
double twipsFromPixelsX(int pixels);
double twipsFromPixelsY(int pixels);

// Places a control at left, top with width × height, all in twips, relative
// to its parent.
void setGeometryTwips(QWidget *widget, double left, double top, double width, double height);
double widthTwips(const QWidget *widget);
double heightTwips(const QWidget *widget);

}  // namespace nivlo::ui
