// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/TreeView.h"

#include "nivlo/ui/ElidedToolTip.h"
#include "nivlo/ui/TreeNodeModel.h"

#include <QKeyEvent>

namespace nivlo::ui {

// Shows a TreeNodeModel and lets callers work with node numbers instead of model indexes. Node
// data is read straight from the model, while expanding, geometry and selection turn the number
// into an index for QTreeView. The selected node is the view's current index, with 0 for none. To
// refill the tree, a TreeRebuild opens a model reset and empties the nodes, the caller adds new
// ones, and its destructor closes the reset.
TreeView::TreeView(QWidget *parent) : QTreeView(parent), m_nodes(new TreeNodeModel(this))
{
    setModel(m_nodes);
    // A text too long for the tree keeps its code and its end in sight.
    setTextElideMode(Qt::ElideMiddle);
    setItemDelegate(new ElidedToolTipDelegate(this));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setModel() creates the selection model, so this connection has to come after it. An index
    // can become current without being selected; selecting it here keeps the highlight on the node
    // that selectedNode() reports.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && !selectionModel()->isSelected(current))
                    selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
            });
}

void TreeView::setImageList(ImageListPtr images)
{
    if (images)
        setIconSize(images->imageSize());
    m_nodes->setImageList(std::move(images));
}

int TreeView::addNode(const QString &parentKey,
                      const QString &key,
                      const QString &text,
                      const QString &image,
                      const QString &selectedImage)
{
    return m_nodes->addNode(parentKey, key, text, image, selectedImage);
}

void TreeView::clearNodes()
{
    m_nodes->clear();
}

int TreeView::nodeCount() const
{
    return m_nodes->count();
}

int TreeView::findNode(const QString &key) const
{
    return m_nodes->find(key);
}

QString TreeView::nodeKey(int node) const
{
    return m_nodes->key(node);
}

QString TreeView::nodeText(int node) const
{
    return m_nodes->text(node);
}

int TreeView::nodeParent(int node) const
{
    return m_nodes->parentOf(node);
}

int TreeView::nodeChildCount(int node) const
{
    return m_nodes->childCount(node);
}

bool TreeView::isNodeExpanded(int node) const
{
    return isExpanded(m_nodes->indexOf(node));
}

void TreeView::setNodeExpanded(int node, bool expanded)
{
    setExpanded(m_nodes->indexOf(node), expanded);
}

QRect TreeView::nodeRect(int node) const
{
    return visualRect(m_nodes->indexOf(node));
}

int TreeView::selectedNode() const
{
    return m_nodes->nodeAt(currentIndex());
}

void TreeView::setSelectedNode(int node)
{
    // A number that is no node, such as 0, gives an invalid index and so leaves no current item.
    setCurrentIndex(m_nodes->indexOf(node));
}

void TreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    Q_EMIT dblClick();
}

void TreeView::collapseAllNodes()
{
    int top = selectedNode();
    // Collapsing would hide a selected node below the top level, so the selection first climbs to
    // its topmost ancestor: from C under B under A, top goes from C to B to A.
    while (top != 0 && nodeParent(top) != 0)
        top = nodeParent(top);
    if (top != selectedNode())
        setSelectedNode(top);
    collapseAll();
}

void TreeView::keyPressEvent(QKeyEvent *event)
{
    // Shift is let through because many keyboard layouts need it for these characters, and the
    // keypad has both keys.
    if ((event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier) {
        if (event->key() == Qt::Key_Asterisk) {
            // QTreeView by itself would open only the branch under the current item.
            expandAll();
            return;
        }
        if (event->key() == Qt::Key_Slash) {
            collapseAllNodes();
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}

TreeRebuild::TreeRebuild(TreeView &tree, int expectedNodes) : m_tree(tree)
{
    // The reset opens first, so that clear() and the additions that follow send no signals of
    // their own.
    m_tree.m_nodes->beginRebuild();
    m_tree.m_nodes->clear();
    m_tree.m_nodes->reserve(expectedNodes);
}

TreeRebuild::~TreeRebuild()
{
    // This also runs when adding a node throws, so the view is not left inside an open reset.
    m_tree.m_nodes->endRebuild();
}

}  // namespace nivlo::ui
