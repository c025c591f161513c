// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QFlags>
#include <QObject>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace nivlo::ui {

// Keeps controls placed in twips in step with a window that the user
// resizes: each control keeps the place it had when the layout was taken
// and follows the window's growth along the edges it is anchored to. A
// control on a tab page follows the window too, since the page grows with
// the tab control.
class NIVLO_PLATFORM_EXPORT AnchorLayout : public QObject
{
    Q_OBJECT

public:
    enum Anchor {
        FollowRight = 0x1,   // moves right as the window widens
        FollowBottom = 0x2,  // moves down as the window grows taller
        GrowWide = 0x4,      // widens with the window
        GrowTall = 0x8,      // grows taller with the window
    };
    Q_DECLARE_FLAGS(Anchors, Anchor)

    // Watches the window's resizing; lives as a child of it.
    explicit AnchorLayout(QWidget *window);

    void add(QWidget *control, Anchors anchors);
    // Takes the window's size and every control's place as they are now as
    // the places from which later growth is counted.
    void takeLayout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    struct Placed
    {
        QWidget *control;
        Anchors anchors;
        QRect base;
    };

    QWidget *m_window;
    QSize m_baseSize;
    std::vector<Placed> m_controls;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AnchorLayout::Anchors)

}  // namespace nivlo::ui
