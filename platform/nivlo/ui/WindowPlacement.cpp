// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/WindowPlacement.h"

#include <QtGlobal>

namespace nivlo::ui {

QRect keptInside(QRect frame, const QRect &area)
{
    // QRect's right() is left + width - 1, hence the + 1: area 0 to 99, width 30, left 90 gives
    // 70.
    frame.moveLeft(qMax(area.left(), qMin(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(qMax(area.top(), qMin(frame.top(), area.bottom() + 1 - frame.height())));
    return frame;
}

}  // namespace nivlo::ui
