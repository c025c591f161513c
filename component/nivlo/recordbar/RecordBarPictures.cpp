// SPDX-License-Identifier: Apache-2.0
#include "nivlo/recordbar/RecordBarPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace nivlo::recordbar {

namespace {

constexpr int kSize = 16;
const QColor kArrow(40, 90, 170);

QPainterPath triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

// Arrow pointing left (direction -1) or right (+1), optionally with a bar
// at its tip.
void drawArrow(QPainter &painter, int direction, bool bar)
{
    // The two directions mirror each other about x = 8: tip 4 with base 11 becomes tip 12 with
    // base 5.
    const qreal tip = direction < 0 ? 4 : 12;
    const qreal base = direction < 0 ? 11 : 5;
    painter.fillPath(triangle({base, 3}, {base, 13}, {tip, 8}), kArrow);
    // The bar is 2 wide and touches the tip, filling x 2 to 4 on the left or 12 to 14 on the
    // right.
    if (bar)
        painter.fillRect(QRectF(direction < 0 ? 2 : 12, 3, 2, 10), kArrow);
}

void drawPlus(QPainter &painter)
{
    const QColor green(30, 140, 60);
    painter.fillRect(QRectF(7, 2, 2.5, 12), green);
    painter.fillRect(QRectF(2, 6.75, 12, 2.5), green);
}

void drawPencil(QPainter &painter)
{
    // A flat cap stops the stroke at (5, 11), about the middle of the triangle's upper edge, so
    // the two shapes meet there.
    painter.setPen(QPen(QColor(200, 140, 30), 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(5, 11), QPointF(13, 3));
    painter.fillPath(triangle({2, 14}, {3.4, 9.6}, {6.4, 12.6}), QColor(60, 60, 60));
}

void drawDisk(QPainter &painter)
{
    // The body goes first, because the white and grey areas are painted over it.
    painter.fillRect(QRectF(2, 2, 12, 12), QColor(50, 80, 150));
    painter.fillRect(QRectF(4, 2, 8, 5), Qt::white);
    painter.fillRect(QRectF(5, 10, 6, 4), QColor(200, 200, 210));
}

void drawCross(QPainter &painter)
{
    // Round caps add 1.25 beyond each end, so the cross reaches from 2.25 to 13.75 and stays
    // inside the picture.
    painter.setPen(QPen(QColor(200, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

std::function<void(QPainter &)> artworkFor(const QString &key)
{
    if (key == u"mfirst")
        return [](QPainter &p) { drawArrow(p, -1, true); };
    if (key == u"mprevious")
        return [](QPainter &p) { drawArrow(p, -1, false); };
    if (key == u"mnext")
        return [](QPainter &p) { drawArrow(p, 1, false); };
    if (key == u"mlast")
        return [](QPainter &p) { drawArrow(p, 1, true); };
    if (key == u"madd" || key == u"newrow")
        return drawPlus;
    if (key == u"medit")
        return drawPencil;
    if (key == u"msave")
        return drawDisk;
    // mdel and delrow end here, as would a key without a branch of its own, so the caller can
    // invoke the result without testing it for empty.
    return drawCross;
}

}  // namespace

QIcon recordToolPicture(const QString &key)
{
    QPixmap picture(kSize, kSize);
    // A new pixmap has undefined pixels, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    artworkFor(key)(painter);
    return QIcon(picture);
}

}  // namespace nivlo::recordbar
