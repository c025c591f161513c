// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/HighlightList.h"

#include "nivlo/ui/ElidedToolTip.h"

#include <QAbstractListModel>
#include <QHelpEvent>
#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace nivlo::ui {

// Shows rows of text with their matched spans in bold and a dimmed detail column at the right.
// setRows() resets the model and makes the first row current. Painting, tooltips and rowLayout()
// all take their geometry from layOutHighlightRow(), so what is drawn and what is reported as cut
// agree; it elides text and detail and moves the spans onto the shown text. The width of the
// widest detail is measured on demand and cached in the list, so new rows and a changed font must
// both set it back to -1.
class HighlightList::Model : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<HighlightRow> rows)
    {
        // The reset drops the current index and the selection without a currentChanged signal,
        // which is why HighlightList::setRows() sets the current row afterwards.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    // at() throws std::out_of_range for a row that does not exist.
    const HighlightRow &row(int row) const { return m_rows.at(std::size_t(row)); }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return {};
        const HighlightRow &r = row(index.row());
        // The delegate draws text and detail separately from the row itself; this joined string
        // serves the readers of the model, such as accessibility.
        return r.detail.isEmpty() ? r.text : r.text + QStringLiteral("  ") + r.detail;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QAbstractListModel::flags(index) | Qt::ItemNeverHasChildren;
    }

private:
    std::vector<HighlightRow> m_rows;
};

namespace {

constexpr int kTextMargin = 4;
constexpr int kDetailGap = 12;

// The number of units that a and b have in common at their start and at
// their end, the one not reaching into the other.
std::pair<qsizetype, qsizetype> commonEnds(QStringView a, QStringView b)
{
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    // The tail may only use what the head left over: for "aaa" and "aa" the head is 2 and the tail
    // 0, where an unbounded count would use the same characters twice.
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    return {head, tail};
}

// The spans of a text as they fall on what is shown of it elided in the
// middle: the part before the ellipsis stays, the part after it moves, the
// part left out is not shown.
QList<TextSpan> spansOnElided(const QList<TextSpan> &spans, QStringView text, QStringView shown)
{
    if (shown == text)
        return spans;
    const auto [head, tail] = commonEnds(text, shown);
    const qsizetype tailStart = text.size() - tail;
    // Negative when the text got shorter. With "abcdefghij" shown as "abc…hij", head and tail are
    // 3, tailStart is 7 and shift is -3. A span of 6 from 2 becomes {2, 1} and {4, 1}, the "c" and
    // the "h"; a span of 2 from 4 falls in the gap and vanishes.
    const qsizetype shift = shown.size() - text.size();
    QList<TextSpan> result;
    for (const TextSpan &span : spans) {
        const qsizetype end = span.start + span.length;
        if (span.start < head)
            result.append({span.start, std::min(end, head) - span.start});
        if (end > tailStart) {
            const qsizetype from = std::max(span.start, tailStart);
            result.append({from + shift, end - from});
        }
    }
    return result;
}

// Draws a row's text with its spans in bold, and its detail dimmed in its
// column at the right.
class HighlightDelegate : public QStyledItemDelegate
{
public:
    HighlightDelegate(const HighlightList &list) : QStyledItemDelegate(nullptr), m_list(list) {}

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // initStyleOption() has filled in the model's joined string; without it the style draws
        // only the background, selection and focus, and the row's text is not drawn twice.
        item.text.clear();
        const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

        const HighlightRowLayout layout = layoutOf(index.row(), item);
        const bool selected = item.state & QStyle::State_Selected;
        const QPalette::ColorGroup group =
            item.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        const QColor text =
            item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        painter->save();
        if (!layout.shownDetail.isEmpty()) {
            painter->setPen(selected ? text : item.palette.color(group, QPalette::PlaceholderText));
            painter->drawText(layout.detailRect, Qt::AlignVCenter | Qt::AlignLeft,
                              layout.shownDetail);
        }
        painter->setPen(text);
        // The line is laid out without a width limit and bold runs wider than measured, so the
        // clip keeps it out of the detail column.
        painter->setClipRect(layout.textRect);
        drawEmphasised(painter, item, layout, selected);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // As wide as the list makes it: texts are elided, never scrolled to.
        return {1, option.fontMetrics.height() + 2 * kTextMargin};
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view,
                   const QStyleOptionViewItem &option, const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const HighlightRow &row = m_list.row(index.row());
        QString tip;
        // The tip stays empty for a row that is shown whole.
        if (layoutOf(index.row(), option).elided)
            tip = row.detail.isEmpty() ? row.text : row.text + QLatin1Char('\n') + row.detail;
        return showItemToolTip(event, view, option.rect, tip);
    }

private:
    HighlightRowLayout layoutOf(int row, const QStyleOptionViewItem &item) const
    {
        return layOutHighlightRow(m_list.row(row), item.fontMetrics, item.rect,
                                  m_list.detailColumnWidth(item.rect.width()));
    }

    static void drawEmphasised(QPainter *painter,
                               const QStyleOptionViewItem &item,
                               const HighlightRowLayout &layout,
                               bool selected)
    {
        QTextCharFormat emphasis;
        emphasis.setFontWeight(QFont::Bold);
        // On a selected row the spans keep the pen's highlighted text colour and stand out by
        // weight alone.
        if (!selected)
            emphasis.setForeground(item.palette.color(QPalette::Link));
        QList<QTextLayout::FormatRange> formats;
        for (const TextSpan &span : layout.shownSpans)
            formats.append({int(span.start), int(span.length), emphasis});
        QTextLayout text(layout.shownText, item.font);
        text.setFormats(formats);
        text.beginLayout();
        QTextLine line = text.createLine();
        // So wide that the text never wraps: only this one line is created, and wrapped text would
        // be lost.
        if (line.isValid())
            line.setLineWidth(std::numeric_limits<qreal>::max() / 4);
        text.endLayout();
        const QRect &area = layout.textRect;
        const qreal top = area.top() + (area.height() - text.boundingRect().height()) / 2;
        text.draw(painter, QPointF(area.left(), top));
    }

    const HighlightList &m_list;
};

}  // namespace

HighlightRowLayout layOutHighlightRow(const HighlightRow &row, const QFontMetrics &metrics,
                                      const QRect &area, int detailColumn)
{
    HighlightRowLayout layout;
    QRect text = area.adjusted(kTextMargin, 0, -kTextMargin, 0);
    if (!row.detail.isEmpty() && detailColumn > 0) {
        // QRect::right() is left + width - 1, hence the + 1 here and the - 1 below. In an area 200
        // wide from 0 with a column of 50, the detail covers 146 to 195 and the text ends at 133,
        // leaving 12 pixels between them.
        layout.detailRect = QRect(text.right() - detailColumn + 1, text.top(), detailColumn,
                                  text.height());
        layout.shownDetail = metrics.elidedText(row.detail, Qt::ElideMiddle, detailColumn);
        text.setRight(layout.detailRect.left() - kDetailGap - 1);
    }
    layout.textRect = text;
    // Emphasised parts are bold and so a little wider than measured here:
    // a margin keeps them from being cut.
    const int room = std::max(0, text.width() - metrics.averageCharWidth());
    // The margin counts only once the text has to be cut; a text that just fits is shown whole.
    layout.shownText = metrics.horizontalAdvance(row.text) <= text.width()
                           ? row.text
                           : metrics.elidedText(row.text, Qt::ElideMiddle, room);
    layout.shownSpans = spansOnElided(row.spans, row.text, layout.shownText);
    // A detail left out because there is no column for it counts as cut too, since its shown text
    // is empty.
    layout.elided = layout.shownText != row.text || layout.shownDetail != row.detail;
    return layout;
}

HighlightList::HighlightList(QWidget *parent) : QListView(parent), m_model(new Model(this))
{
    setModel(m_model);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideMiddle);
    setItemDelegate(new HighlightDelegate(*this));
    // The view does not take ownership of a delegate; as a child it is deleted with the list it
    // refers to.
    itemDelegate()->setParent(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row for all, which holds because sizeHint() depends on the font
    // alone.
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // The current row can be moved without being selected; selecting it here, before
                // the signal goes out, lets listeners find both in step.
                if (current.isValid() && !selectionModel()->isSelected(current))
                    selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
                Q_EMIT currentRowChanged(current.isValid() ? current.row() : -1);
            });
    connect(this, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { Q_EMIT rowDoubleClicked(index.row()); });
}

void HighlightList::setRows(std::vector<HighlightRow> rows)
{
    m_widestDetail = -1;
    m_model->setRows(std::move(rows));
    setCurrentRow(rowCount() > 0 ? 0 : -1);
}

int HighlightList::rowCount() const
{
    return m_model->rowCount();
}

const HighlightRow &HighlightList::row(int row) const
{
    return m_model->row(row);
}

int HighlightList::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void HighlightList::setCurrentRow(int row)
{
    // A row out of range, -1 included, gives an invalid index, which clears the current row below.
    const QModelIndex index = m_model->index(row, 0);
    // A list emptied by setRows had no current row to change from; its
    // listeners learn that there is none all the same.
    if (!index.isValid() && !currentIndex().isValid()) {
        Q_EMIT currentRowChanged(-1);
        return;
    }
    setCurrentIndex(index);
    if (index.isValid())
        scrollTo(index);
}


int HighlightList::detailColumnWidth(int rowWidth) const
{
    if (m_widestDetail < 0) {
        // Starting from 0 also marks the width as measured when there are no rows or no details.
        m_widestDetail = 0;
        for (int r = 0; r < rowCount(); ++r)
            m_widestDetail = std::max(m_widestDetail, fontMetrics().horizontalAdvance(row(r).detail));
    }
    // With a widest detail of 120 pixels, a row 308 wide gives (308 - 8) / 3 = 100, so longer
    // details are elided.
    return std::min(m_widestDetail, (rowWidth - 2 * kTextMargin) / 3);
}

HighlightRowLayout HighlightList::rowLayout(int row) const
{
    const QRect rect = visualRect(m_model->index(row, 0));
    return layOutHighlightRow(this->row(row), fontMetrics(), rect, detailColumnWidth(rect.width()));
}

void HighlightList::changeEvent(QEvent *event)
{
    // Reset before the base class reacts to the new font, so that no layout uses the old width.
    if (event->type() == QEvent::FontChange)
        m_widestDetail = -1;
    QListView::changeEvent(event);
}

}  // namespace nivlo::ui
