// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace nivlo::ui {

// Shows which control of a window holds the focus: a frame in the
// highlight colour over the control's edge, following the control as it
// moves and resizes; a row of tabs shows it on its current tab. The styles mark the focus faintly or not at all on
// some controls (a locked text box has no caret, a tree's selection looks
// the same with and without the focus), so the window marks it itself. It
// shows while the window is active; the control stays reachable by the
// mouse through it.
class FocusMarker : public QWidget
{
    Q_OBJECT

public:
    // Lives as a child of the window.
    explicit FocusMarker(QWidget *window);

    // The control marked, or null while none of the window holds the focus.
    QWidget *target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QWidget *focus);
    void place();
    void stopWatching();

    QPointer<QWidget> m_target;
    // The control and its parents up to the window, whose moves move it.
    std::vector<QPointer<QWidget>> m_watched;
    QMetaObject::Connection m_tabChange;
};

}  // namespace nivlo::ui
