// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/ui/ImageList.h"

#include <QTreeView>

namespace nivlo::ui {

class TreeNodeModel;

// A keyed tree view with an image list. Nodes are numbered by their index in
// the node collection, from 1 in the order they were added (0 = no node), and
// found by key. The selected node is the tree's current node: a click or a
// key moves both, so the two never differ. As in file managers, "*" expands
// every node and "/" collapses every node, the selection moving up to its
// top-level node. A node's text that does not fit is elided in the middle,
// and its whole text is its tooltip.
class NIVLO_PLATFORM_EXPORT TreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit TreeView(QWidget *parent = nullptr);

    void setImageList(ImageListPtr images);

    // Adds a node under the node with parentKey (top level when empty), with
    // the image and selected image given by their keys in the image list.
    // Raises 35601 for an unknown parent, 35602 for a key already used,
    // 35600 for an image the list lacks.
    int addNode(const QString &parentKey,
                const QString &key,
                const QString &text,
                const QString &image = {},
                const QString &selectedImage = {});
    void clearNodes();

    int nodeCount() const;
    int findNode(const QString &key) const;
    QString nodeKey(int node) const;
    QString nodeText(int node) const;
    int nodeParent(int node) const;
    int nodeChildCount(int node) const;
    bool nodeHasChildren(int node) const { return nodeChildCount(node) > 0; }
    bool isNodeExpanded(int node) const;
    void setNodeExpanded(int node, bool expanded);
    // Where the node is drawn, in viewport coordinates (empty when not shown).
    QRect nodeRect(int node) const;

    int selectedNode() const;
    void setSelectedNode(int node);

    const TreeNodeModel &nodes() const { return *m_nodes; }

    // Collapses every node; a selection inside a collapsed node moves up to
    // its top-level node, so that it stays in sight.
    void collapseAllNodes();

Q_SIGNALS:
    // A double-click anywhere in the tree, after the tree's own handling
    // (selecting the node under the pointer, expanding or collapsing it).
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TreeRebuild;
    TreeNodeModel *m_nodes;
};

// Rebuilds a tree's nodes in one go: clears them when it begins and tells
// the view once, when it ends, whatever was added in between.
class NIVLO_PLATFORM_EXPORT TreeRebuild
{
public:
    // Room for the expected number of nodes is made at once.
    explicit TreeRebuild(TreeView &tree, int expectedNodes = 0);
    ~TreeRebuild();
    TreeRebuild(const TreeRebuild &) = delete;
    TreeRebuild &operator=(const TreeRebuild &) = delete;

private:
    TreeView &m_tree;
};

}  // namespace nivlo::ui
