// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/ui/ImageList.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>

#include <vector>

namespace nivlo::ui {

// The node collection behind a TreeView: nodes kept in the order they were
// added (their index, from 1), each found by its key, with its text, its
// images and its place under a parent. Rows without children report
// Qt::ItemNeverHasChildren, which keeps expanding large trees linear.
class NIVLO_PLATFORM_EXPORT TreeNodeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    using QAbstractItemModel::QAbstractItemModel;

    void setImageList(ImageListPtr images);
    const ImageListPtr &imageList() const { return m_images; }

    // Adds a node under the node with parentKey (top level when it is empty)
    // and returns its index. Raises the tree's errors: no such parent, a key
    // already used, an image the image list lacks.
    int addNode(const QString &parentKey,
                const QString &key,
                const QString &text,
                const QString &image,
                const QString &selectedImage);
    void clear();
    // Makes room for that many nodes in all.
    void reserve(int nodes);
    // Node additions between these two calls signal one model reset at the end.
    void beginRebuild();
    void endRebuild();

    int count() const { return int(m_nodes.size()); }
    int find(const QString &key) const { return m_byKey.value(key, -1) + 1; }
    bool isNode(int node) const { return node >= 1 && node <= count(); }
    const QString &key(int node) const { return at(node).key; }
    const QString &text(int node) const { return at(node).text; }
    int parentOf(int node) const { return at(node).parent + 1; }
    int childCount(int node) const { return int(at(node).children.size()); }
    // The node at a model index, 0 for the root; and back.
    int nodeAt(const QModelIndex &index) const;
    QModelIndex indexOf(int node) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Node
    {
        QString key;
        QString text;
        int parent = -1;  // position in m_nodes, -1 at the top level
        int row = 0;      // row under its parent
        int icon = -1;    // position in m_icons, -1 without images
        std::vector<int> children;
    };

    const Node &at(int node) const;
    const std::vector<int> &rowsUnder(int parent) const;
    int imagePosition(const QString &image) const;
    int iconFor(const QString &image, const QString &selectedImage);

    std::vector<Node> m_nodes;
    std::vector<int> m_topLevel;
    QHash<QString, int> m_byKey;
    ImageListPtr m_images;
    std::vector<QIcon> m_icons;
    QHash<QPair<int, int>, int> m_iconByImages;
    bool m_rebuilding = false;
};

}  // namespace nivlo::ui
