// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/AnchorLayout.h"

#include <QEvent>
#include <QWidget>

namespace nivlo::ui {

// Moves and stretches the added controls when their window is resized. takeLayout() records the
// window's size and the controls' places, and apply() works from those records, so repeated
// resizing does not accumulate shifts. Before takeLayout() the base size is invalid and resizing
// moves nothing.
AnchorLayout::AnchorLayout(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void AnchorLayout::add(QWidget *control, Anchors anchors)
{
    m_controls.push_back({control, anchors, control->geometry()});
}

void AnchorLayout::takeLayout()
{
    m_baseSize = m_window->size();
    for (Placed &placed : m_controls)
        placed.base = placed.control->geometry();
}

bool AnchorLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize && m_baseSize.isValid())
        apply();
    return QObject::eventFilter(watched, event);
}

void AnchorLayout::apply()
{
    const int wider = m_window->width() - m_baseSize.width();
    const int taller = m_window->height() - m_baseSize.height();
    for (const Placed &placed : m_controls) {
        // If the window widens from 400 to 460, a control at x 100 moves to 160 with FollowRight;
        // with GrowWide a width of 50 becomes 110.
        QRect place = placed.base;
        if (placed.anchors & FollowRight)
            place.translate(wider, 0);
        if (placed.anchors & FollowBottom)
            place.translate(0, taller);
        if (placed.anchors & GrowWide)
            place.setWidth(place.width() + wider);
        if (placed.anchors & GrowTall)
            place.setHeight(place.height() + taller);
        placed.control->setGeometry(place);
    }
}

}  // namespace nivlo::ui
