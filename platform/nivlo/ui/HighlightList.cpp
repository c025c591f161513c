#include "nivlo/ui/HighlightList.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace nivlo::ui {

class HighlightList::Model : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<HighlightRow> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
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

// Draws a row's text with its spans in bold, and its detail dimmed and
// right-aligned, taking at most a third of the row.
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
        item.text.clear();
        const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

        const HighlightRow &row = m_list.row(index.row());
        const bool selected = item.state & QStyle::State_Selected;
        const QPalette::ColorGroup group =
            item.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        const QColor text =
            item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        QRect area = item.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);

        painter->save();
        if (!row.detail.isEmpty()) {
            const QString detail =
                item.fontMetrics.elidedText(row.detail, Qt::ElideRight, area.width() / 3);
            const int width = item.fontMetrics.horizontalAdvance(detail);
            painter->setPen(selected ? text : item.palette.color(group, QPalette::PlaceholderText));
            painter->drawText(QRect(area.right() - width, area.top(), width, area.height()),
                              Qt::AlignVCenter | Qt::AlignLeft, detail);
            area.setRight(area.right() - width - kDetailGap);
        }
        painter->setPen(text);
        painter->setClipRect(area);
        drawEmphasised(painter, item, row, area, selected);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 2 * kTextMargin));
        return size;
    }

private:
    static void drawEmphasised(QPainter *painter,
                               const QStyleOptionViewItem &item,
                               const HighlightRow &row,
                               const QRect &area,
                               bool selected)
    {
        QTextCharFormat emphasis;
        emphasis.setFontWeight(QFont::Bold);
        if (!selected)
            emphasis.setForeground(item.palette.color(QPalette::Link));
        QList<QTextLayout::FormatRange> formats;
        for (const TextSpan &span : row.spans)
            formats.append({int(span.start), int(span.length), emphasis});
        QTextLayout layout(row.text, item.font);
        layout.setFormats(formats);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid())
            line.setLineWidth(std::numeric_limits<qreal>::max() / 4);
        layout.endLayout();
        const qreal top = area.top() + (area.height() - layout.boundingRect().height()) / 2;
        layout.draw(painter, QPointF(area.left(), top));
    }

    const HighlightList &m_list;
};

}  // namespace

HighlightList::HighlightList(QWidget *parent) : QListView(parent), m_model(new Model(this))
{
    setModel(m_model);
    setItemDelegate(new HighlightDelegate(*this));
    itemDelegate()->setParent(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && !selectionModel()->isSelected(current))
                    selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
                Q_EMIT currentRowChanged(current.isValid() ? current.row() : -1);
            });
    connect(this, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { Q_EMIT rowDoubleClicked(index.row()); });
}

void HighlightList::setRows(std::vector<HighlightRow> rows)
{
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

}  // namespace nivlo::ui
