// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/LibraryImages.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace nivlo::dialogs::LibraryImages {

namespace {

// Paints the dialogs' small pictures in code with QPainter. drawn prepares a transparent square
// and a painter with common settings, then hands the painter to one drawing function. imageList
// stores six of the results under their keys, and lookupPicture returns the magnifier alone. Each
// picture gets a new painter, so pen and brush changes do not carry over to the next.
constexpr int kSize = 16;
const QColor kOutline(70, 70, 70);
const QColor kFolder(238, 196, 84);
const QColor kFolderFront(250, 218, 120);
const QColor kPaper(255, 255, 255);
const QColor kInk(40, 90, 170);

QPixmap drawn(const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Keeps straight one-pixel lines sharp; magnifier turns smoothing on for itself.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(kOutline);
    draw(painter);
    return pixmap;
}

void closedFolder(QPainter &p)
{
    p.setBrush(kFolder);
    // The outline adds a pixel to each dimension: this body covers columns 1 to 14 and rows 4 to
    // 13, and the tab above it shares row 4.
    p.drawRect(1, 4, 13, 9);
    p.drawRect(1, 2, 5, 2);
}

void openFolder(QPainter &p)
{
    closedFolder(p);
    p.setBrush(kFolderFront);
    // The top edge sits two pixels right of the bottom edge, which makes the front lean open.
    const QPointF front[] = {{3, 7}, {15, 7}, {13, 13}, {1, 13}};
    p.drawPolygon(front, 4);
}

// A group: a stack of index cards.
void cardStack(QPainter &p)
{
    // Cards are painted from back to front, each two pixels left of and three below the last, so
    // the white one ends on top.
    p.setBrush(QColor(200, 215, 240));
    p.drawRect(4, 1, 10, 8);
    p.setBrush(QColor(225, 235, 250));
    p.drawRect(2, 4, 10, 8);
    p.setBrush(kPaper);
    p.drawRect(0, 7, 10, 8);
    p.setPen(kInk);
    p.drawLine(2, 10, 8, 10);
    p.drawLine(2, 12, 6, 12);
}

void bookmark(QPainter &p)
{
    p.setBrush(QColor(200, 60, 60));
    // The point at (8, 10), four pixels above the ends, cuts the notch.
    const QPointF ribbon[] = {{4, 1}, {12, 1}, {12, 14}, {8, 10}, {4, 14}};
    p.drawPolygon(ribbon, 5);
}

void person(QPainter &p)
{
    p.setBrush(QColor(120, 160, 90));
    p.drawEllipse(5, 1, 6, 6);
    QPainterPath body;
    body.moveTo(2, 15);
    // The curve peaks at about 9.75, so the shoulders stay clear of the head, which ends at 7.
    body.cubicTo(2, 8, 14, 8, 14, 15);
    body.closeSubpath();
    p.drawPath(body);
}

// An explanation: a sheet with lines of writing.
void writtenSheet(QPainter &p)
{
    p.setBrush(kPaper);
    const QPointF sheet[] = {{2, 0}, {10, 0}, {13, 3}, {13, 15}, {2, 15}};
    p.drawPolygon(sheet, 5);
    p.drawLine(10, 0, 10, 3);
    p.drawLine(10, 3, 13, 3);
    p.setPen(kInk);
    // Gives three lines, at 6, 9 and 12.
    for (int y = 6; y <= 12; y += 3)
        p.drawLine(4, y, 11, y);
}

void magnifier(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    // The thick pen is set after the lens is drawn, so just the handle gets it.
    p.setPen(QPen(kOutline, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
}

}  // namespace

ui::ImageListPtr imageList()
{
    auto images = std::make_shared<ui::ImageList>(QSize(kSize, kSize));
    images->add(QStringLiteral("Close"), drawn(closedFolder));
    images->add(QStringLiteral("Open"), drawn(openFolder));
    images->add(QStringLiteral("DW"), drawn(cardStack));
    images->add(QStringLiteral("BM"), drawn(bookmark));
    images->add(QStringLiteral("GR"), drawn(person));
    images->add(QStringLiteral("Item"), drawn(writtenSheet));
    return images;
}

QPixmap lookupPicture()
{
    return drawn(magnifier);
}

}  // namespace nivlo::dialogs::LibraryImages
