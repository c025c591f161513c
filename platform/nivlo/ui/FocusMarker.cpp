// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/FocusMarker.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTabBar>

namespace nivlo::ui {

namespace {
// The frame's width in device-independent pixels, so that it grows with the
// scale. It lies inside the control's own outline, which stays as the style
// draws it: on the default button, outlined in the highlight colour already,
// the focus still shows as the wider line.
constexpr qreal kFrameWidth = 2;
constexpr qreal kFrameInset = 1;
constexpr qreal kLiningWidth = 1;

// Where the control shows its focus: a row of tabs on its current tab.
QRect focusArea(const QWidget &control)
{
    if (const auto *tabs = qobject_cast<const QTabBar *>(&control); tabs && tabs->currentIndex() >= 0)
        return tabs->tabRect(tabs->currentIndex());
    return control.rect();
}
}  // namespace

FocusMarker::FocusMarker(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("focusMarker"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { follow(now); });
}

void FocusMarker::follow(QWidget *focus)
{
    stopWatching();
    m_target = focus && focus != this && focus->window() == window() ? focus : nullptr;
    if (!m_target) {
        hide();
        return;
    }
    for (QWidget *widget = m_target; widget && widget != window(); widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        m_watched.emplace_back(widget);
    }
    if (auto *tabs = qobject_cast<QTabBar *>(m_target.data()))
        m_tabChange = connect(tabs, &QTabBar::currentChanged, this, &FocusMarker::place);
    place();
}

void FocusMarker::stopWatching()
{
    for (const QPointer<QWidget> &widget : m_watched) {
        if (widget)
            widget->removeEventFilter(this);
    }
    m_watched.clear();
    disconnect(m_tabChange);
}

void FocusMarker::place()
{
    if (!m_target || !m_target->isVisible()) {
        hide();
        return;
    }
    const QRect area = focusArea(*m_target);
    setGeometry(QRect(m_target->mapTo(window(), area.topLeft()), area.size()));
    raise();
    show();
    update();
}

bool FocusMarker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            place();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// The frame in the highlight colour, lined inside in the colour that stands
// out on it, so that it shows over highlighted content too (a tree's
// selected row under its edge).
void FocusMarker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const auto drawFrame = [&](QPalette::ColorRole role, qreal inset, qreal width) {
        QPen pen(palette().color(QPalette::Active, role), width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        const qreal middle = inset + width / 2;
        painter.drawRect(QRectF(rect()).adjusted(middle, middle, -middle, -middle));
    };
    drawFrame(QPalette::Highlight, kFrameInset, kFrameWidth);
    drawFrame(QPalette::HighlightedText, kFrameInset + kFrameWidth, kLiningWidth);
}

}  // namespace nivlo::ui
