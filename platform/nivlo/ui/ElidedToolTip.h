// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;
class QHelpEvent;

namespace nivlo::ui {

// Shows tip as the tooltip of an item at rect of the view (hides any tooltip
// when tip is empty) and accepts the event when there was one to show: what
// an item delegate's helpEvent does with its tooltip.
bool showItemToolTip(QHelpEvent *event, QAbstractItemView *view, const QRect &rect,
                     const QString &tip);

// An item delegate that draws items as the view's style does, elided as the
// view says, and whose tooltip is an item's whole text wherever the item
// does not show it whole.
class ElidedToolTipDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view,
                   const QStyleOptionViewItem &option, const QModelIndex &index) override;
};

}  // namespace nivlo::ui
