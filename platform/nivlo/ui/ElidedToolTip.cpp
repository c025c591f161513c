// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/ElidedToolTip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace nivlo::ui {

// Shows an item's full text as a tooltip when the item is too narrow for it. helpEvent() compares
// the text's width with the room the style leaves and passes on either the text or an empty
// string, which hides the tooltip and leaves the event unaccepted.
bool showItemToolTip(QHelpEvent *event, QAbstractItemView *view, const QRect &rect,
                     const QString &tip)
{
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view->viewport(), rect);
    event->setAccepted(!tip.isEmpty());
    return !tip.isEmpty();
}

bool ElidedToolTipDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                      const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem item = option;
    // Fills in the text and font of this index, on which the measuring below depends.
    initStyleOption(&item, index);
    const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
    // The style keeps a margin on each side of the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    // In a rectangle 100 wide with a margin of 3, text wider than 94 counts as elided.
    const bool elided = item.fontMetrics.horizontalAdvance(item.text) > textRect.width() - 2 * margin;
    return showItemToolTip(event, view, option.rect, elided ? item.text : QString());
}

}  // namespace nivlo::ui
