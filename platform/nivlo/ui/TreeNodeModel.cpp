// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/TreeNodeModel.h"

#include "nivlo/automation/Error.h"

namespace nivlo::ui {

using automation::Error;

namespace {

// The error numbers that tree controls raise for their node collection.
constexpr qint32 kIndexOutOfBounds = 35600;
constexpr qint32 kElementNotFound = 35601;
constexpr qint32 kKeyNotUnique = 35602;
const QString kAddSource = QStringLiteral("TreeView.Nodes.Add");

}  // namespace

// Nodes already added lose their icons: those were built from the old list, and a node does not
// keep its image keys, so they cannot be looked up in the new one.
void TreeNodeModel::setImageList(ImageListPtr images)
{
    beginResetModel();
    m_images = std::move(images);
    m_icons.clear();
    m_iconByImages.clear();
    for (Node &node : m_nodes)
        node.icon = -1;
    endResetModel();
}

int TreeNodeModel::addNode(const QString &parentKey,
                           const QString &key,
                           const QString &text,
                           const QString &image,
                           const QString &selectedImage)
{
    int parent = -1;
    if (!parentKey.isEmpty()) {
        parent = m_byKey.value(parentKey, -1);
        if (parent < 0)
            throw Error(
                kElementNotFound, kAddSource,
                QStringLiteral("Element not found: no node has the key \"%1\"").arg(parentKey));
    }
    // Empty keys may repeat. They are not entered in m_byKey, so such a node is reached by its
    // number only.
    if (!key.isEmpty() && m_byKey.contains(key))
        throw Error(kKeyNotUnique, kAddSource,
                    QStringLiteral("Key is not unique in collection: \"%1\"").arg(key));
    // The checks that raise an Error all come before beginInsertRows(), so a refused node leaves
    // the rows untouched and no insertion half announced.
    const int icon = iconFor(image, selectedImage);

    // Positions in m_nodes count from 0, while callers and model indexes use node numbers from 1.
    // The third node added has position 2 and is returned as 3.
    const int position = count();
    const int row = int(rowsUnder(parent).size());
    const QModelIndex parentIndex = parent < 0 ? QModelIndex() : indexOf(parent + 1);
    // During a rebuild a model reset is already open, and row signals must not be sent inside it.
    if (!m_rebuilding)
        beginInsertRows(parentIndex, row, row);
    // Adding to m_nodes can move the nodes in memory, so the parent's list of children is fetched
    // by position only after this.
    m_nodes.push_back(Node{key, text, parent, row, icon, {}});
    (parent < 0 ? m_topLevel : m_nodes[std::size_t(parent)].children).push_back(position);
    if (!key.isEmpty())
        m_byKey.insert(key, position);
    if (!m_rebuilding) {
        endInsertRows();
        // A first child changes what the parent's flags report.
        if (row == 0 && parentIndex.isValid())
            Q_EMIT dataChanged(parentIndex, parentIndex);
    }
    return position + 1;
}

void TreeNodeModel::clear()
{
    if (!m_rebuilding)
        beginResetModel();
    // The icons stay, since they depend on the image list and not on the nodes.
    m_nodes.clear();
    m_topLevel.clear();
    m_byKey.clear();
    if (!m_rebuilding)
        endResetModel();
}

void TreeNodeModel::reserve(int nodes)
{
    m_nodes.reserve(std::size_t(qMax(0, nodes)));
    m_byKey.reserve(qMax(0, nodes));
}

void TreeNodeModel::beginRebuild()
{
    // Rebuilds do not nest: a second call does nothing, and the first endRebuild() closes the
    // reset.
    if (m_rebuilding)
        return;
    beginResetModel();
    m_rebuilding = true;
}

void TreeNodeModel::endRebuild()
{
    if (!m_rebuilding)
        return;
    // The flag is cleared before the reset ends, because views query the model as soon as it is
    // signalled, and indexOf() gives no index while the flag is set.
    m_rebuilding = false;
    endResetModel();
}

int TreeNodeModel::nodeAt(const QModelIndex &index) const
{
    return index.isValid() ? int(index.internalId()) : 0;
}

QModelIndex TreeNodeModel::indexOf(int node) const
{
    if (!isNode(node) || m_rebuilding)
        return {};
    // The node number travels in the index as its internal id, so nodeAt() needs no search. Nodes
    // are only appended, so number and row hold until clear().
    return createIndex(at(node).row, 0, quintptr(node));
}

QModelIndex TreeNodeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    // An invalid parent gives node 0 and so position -1, which rowsUnder() takes as the top level.
    const std::vector<int> &rows = rowsUnder(nodeAt(parent) - 1);
    if (std::size_t(row) >= rows.size())
        return {};
    return createIndex(row, 0, quintptr(rows[std::size_t(row)] + 1));
}

QModelIndex TreeNodeModel::parent(const QModelIndex &child) const
{
    const int node = nodeAt(child);
    // A node at the top level has parent number 0, which indexOf() turns into the invalid index
    // that stands for the root.
    return node ? indexOf(parentOf(node)) : QModelIndex();
}

int TreeNodeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(rowsUnder(nodeAt(parent) - 1).size());
}

int TreeNodeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool TreeNodeModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant TreeNodeModel::data(const QModelIndex &index, int role) const
{
    const int node = nodeAt(index);
    if (!node)
        return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return at(node).text;
        case Qt::DecorationRole:
            return at(node).icon >= 0 ? QVariant(m_icons[std::size_t(at(node).icon)]) : QVariant();
        default:
            return {};
    }
}

Qt::ItemFlags TreeNodeModel::flags(const QModelIndex &index) const
{
    const int node = nodeAt(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (at(node).children.empty())
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

const TreeNodeModel::Node &TreeNodeModel::at(int node) const
{
    // key(), text(), parentOf() and childCount() rely on this check, so 0 or a number past count()
    // raises an Error instead of reading outside m_nodes.
    if (!isNode(node))
        throw Error(kIndexOutOfBounds, QStringLiteral("TreeView.Nodes"),
                    QStringLiteral("Index out of bounds: node %1 of %2").arg(node).arg(count()));
    return m_nodes[std::size_t(node - 1)];
}

const std::vector<int> &TreeNodeModel::rowsUnder(int parent) const
{
    // Takes a position, not a node number, and does not check it: callers pass a negative value or
    // a valid position.
    return parent < 0 ? m_topLevel : m_nodes[std::size_t(parent)].children;
}

int TreeNodeModel::imagePosition(const QString &image) const
{
    if (image.isEmpty())
        return 0;
    // 0 means no image. Without an image list, a named image counts as missing and raises the
    // error below.
    const int position = m_images ? m_images->indexOf(image) : 0;
    if (position == 0)
        throw Error(kIndexOutOfBounds, kAddSource,
                    QStringLiteral("Index out of bounds: no image has the key \"%1\"").arg(image));
    return position;
}

int TreeNodeModel::iconFor(const QString &image, const QString &selectedImage)
{
    const QPair<int, int> images(imagePosition(image), imagePosition(selectedImage));
    if (images.first == 0 && images.second == 0)
        return -1;
    // Nodes with the same pair of images share one entry in m_icons, so a large tree builds each
    // icon once.
    if (const auto it = m_iconByImages.constFind(images); it != m_iconByImages.constEnd())
        return *it;
    QIcon icon;
    // An image given alone serves both states: the pair (0, 3) uses image 3 for normal and
    // selected, and (2, 0) uses image 2 for both.
    const int normal = images.first ? images.first : images.second;
    // At least one image was found in the list to get here, so m_images is not null.
    icon.addPixmap(m_images->image(normal), QIcon::Normal);
    icon.addPixmap(m_images->image(images.second ? images.second : normal), QIcon::Selected);
    m_icons.push_back(icon);
    const int slot = int(m_icons.size()) - 1;
    m_iconByImages.insert(images, slot);
    return slot;
}

}  // namespace nivlo::ui
