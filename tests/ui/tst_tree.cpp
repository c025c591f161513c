// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/Error.h"
#include "nivlo/os/KeyMessage.h"
#include "nivlo/os/VirtualKeys.h"
#include "nivlo/ui/ImageList.h"
#include "nivlo/ui/TreeNodeModel.h"
#include "nivlo/ui/TreeView.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace nivlo;
using nivlo::automation::Error;
using nivlo::ui::TreeView;

namespace {

// Builds a small tree of two groups and two explanations, then checks lookup, refused nodes,
// selection by key and mouse, expansion and rebuilding. Nodes are numbered from 1 in the order
// they are added, wherever they hang in the tree, and 0 stands for no node. SetUp therefore fixes
// the numbers that the tests use: K1 is 1, K2 is 2, C10 is 3 and C11 is 4. Each test gets a fresh
// tree, already shown, with its images from twoImages.
ui::ImageListPtr twoImages()
{
    auto images = std::make_shared<ui::ImageList>();
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    images->add(QStringLiteral("DW"), pixmap);
    pixmap.fill(Qt::green);
    images->add(QStringLiteral("Item"), pixmap);
    return images;
}

// Two groups, the first with two explanations.
class TreeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The images come first, since addNode refuses an image key that the list does not have.
        tree.setImageList(twoImages());
        tree.resize(300, 300);
        tree.addNode({}, QStringLiteral("K1"), QStringLiteral("差旅"), QStringLiteral("DW"),
                     QStringLiteral("DW"));
        tree.addNode({}, QStringLiteral("K2"), QStringLiteral("办公"), QStringLiteral("DW"));
        // Added after K2 but placed under K1, so the numbering differs from the order on screen.
        tree.addNode(QStringLiteral("K1"), QStringLiteral("C10"), QStringLiteral("01 - 出差"),
                     QStringLiteral("Item"), QStringLiteral("Item"));
        tree.addNode(QStringLiteral("K1"), QStringLiteral("C11"), QStringLiteral("02 - 报销"),
                     QStringLiteral("Item"));
        tree.show();
        // Waits until the tree is on screen, because the mouse tests click at node rectangles. A
        // failure here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    TreeView tree;
};

TEST_F(TreeFixture, keepsNodesByKeyIndexAndParent)
{
    EXPECT_EQ(tree.nodeCount(), 4);
    EXPECT_EQ(tree.findNode(QStringLiteral("C11")), 4);
    EXPECT_EQ(tree.findNode(QStringLiteral("C12")), 0);
    EXPECT_EQ(tree.nodeKey(3), QStringLiteral("C10"));
    EXPECT_EQ(tree.nodeText(3), QStringLiteral("01 - 出差"));
    EXPECT_EQ(tree.nodeParent(4), 1);
    // A top-level node has parent 0, the same value findNode gives for an unknown key.
    EXPECT_EQ(tree.nodeParent(1), 0);
    EXPECT_EQ(tree.nodeChildCount(1), 2);
    EXPECT_TRUE(tree.nodeHasChildren(1));
    EXPECT_FALSE(tree.nodeHasChildren(2));

    // Rows without children tell the view so; groups with children do not.
    const auto &model = tree.nodes();
    EXPECT_TRUE(model.flags(model.indexOf(2)) & Qt::ItemNeverHasChildren);
    EXPECT_TRUE(model.flags(model.indexOf(3)) & Qt::ItemNeverHasChildren);
    // K1 had no children when it was added, so the flag has to follow the current children.
    EXPECT_FALSE(model.flags(model.indexOf(1)) & Qt::ItemNeverHasChildren);
    EXPECT_EQ(model.rowCount(model.indexOf(1)), 2);
    EXPECT_EQ(model.parent(model.indexOf(4)), model.indexOf(1));
    EXPECT_FALSE(model.data(model.indexOf(3), Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(TreeFixture, refusesUnknownParentsRepeatedKeysAndMissingImages)
{
    struct Case
    {
        const char *name;
        QString parent, key, image;
        qint32 number;
    };
    // Each case breaks one rule only. C10 already exists under K1 and is refused under K2, so keys
    // are unique in the whole tree and not just within a group. An empty image key is no error.
    const Case cases[] = {
        {"unknown parent", QStringLiteral("K9"), QStringLiteral("C20"), {}, 35601},
        {"repeated key", QStringLiteral("K2"), QStringLiteral("C10"), {}, 35602},
        {"missing image", QStringLiteral("K2"), QStringLiteral("C21"), QStringLiteral("BM"), 35600},
    };
    for (const Case &c : cases) {
        try {
            tree.addNode(c.parent, c.key, QStringLiteral("x"), c.image);
            // Non-fatal, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), c.number) << c.name;
        }
    }
    // A refused node leaves nothing behind, even when only its image was wrong.
    EXPECT_EQ(tree.nodeCount(), 4);
}

TEST_F(TreeFixture, movesItsSelectionWithKeyDownMessages)
{
    tree.setSelectedNode(1);
    tree.setNodeExpanded(1, true);
    EXPECT_TRUE(os::sendKeyDown(&tree, os::VirtualKey::Down));
    // Down follows the rows on screen: below the expanded K1 comes its first child, node 3, and
    // not node 2.
    EXPECT_EQ(tree.selectedNode(), 3);
    // Qt keeps the current item and the selection apart, so the selection is checked as well.
    EXPECT_TRUE(tree.selectionModel()->isSelected(tree.nodes().indexOf(3)));
    os::sendKeyDown(&tree, os::VirtualKey::Up);
    EXPECT_EQ(tree.selectedNode(), 1);
    // A collapsed group is stepped over.
    tree.setNodeExpanded(1, false);
    os::sendKeyDown(&tree, os::VirtualKey::Down);
    EXPECT_EQ(tree.selectedNode(), 2);
}

TEST_F(TreeFixture, doubleClickSelectsTheNodeAndTellsTheTree)
{
    // Node 4 needs a visible row before it can be clicked.
    tree.setNodeExpanded(1, true);
    QSignalSpy dblClicks(&tree, &TreeView::dblClick);
    // Item views take mouse events on their viewport, and nodeRect is used in the viewport's
    // coordinates.
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.nodeRect(4).center());
    EXPECT_EQ(dblClicks.count(), 1);
    EXPECT_EQ(tree.selectedNode(), 4);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.nodeRect(1).center());
    EXPECT_EQ(dblClicks.count(), 2);
    EXPECT_EQ(tree.selectedNode(), 1);
}

TEST_F(TreeFixture, asteriskExpandsAndSlashCollapsesEveryGroupKeepingTheSelectionInSight)
{
    // Gives K2 a child, node 5, so that both groups have something to expand.
    tree.addNode(QStringLiteral("K2"), QStringLiteral("C20"), QStringLiteral("01 - 用品"));
    tree.setSelectedNode(2);
    QTest::keyClick(&tree, Qt::Key_Asterisk);
    EXPECT_TRUE(tree.isNodeExpanded(1));
    EXPECT_TRUE(tree.isNodeExpanded(2));
    EXPECT_EQ(tree.selectedNode(), 2) << "expanding moves nothing";
    // Selects a child of K1, whose row disappears when the group collapses.
    tree.setSelectedNode(4);
    QTest::keyClick(&tree, Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_FALSE(tree.isNodeExpanded(1));
    EXPECT_FALSE(tree.isNodeExpanded(2));
    EXPECT_EQ(tree.selectedNode(), 1) << "the explanation's group is selected in its place";
}

TEST_F(TreeFixture, rebuildResetsOnceAndStaysConsistentAfterAFailure)
{
    QSignalSpy resets(&tree.nodes(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&tree.nodes(), &QAbstractItemModel::rowsInserted);
    try {
        // The rebuild lasts for this scope. When addNode throws, its destructor runs before the
        // catch block, so the reset is complete by the time the counts are read.
        ui::TreeRebuild rebuild(tree);
        tree.addNode({}, QStringLiteral("K5"), QStringLiteral("新"), QStringLiteral("DW"));
        tree.addNode(QStringLiteral("K5"), QStringLiteral("C1"), QStringLiteral("01 - a"));
        // K6 was never added, so this call throws after two nodes have gone in.
        tree.addNode(QStringLiteral("K6"), QStringLiteral("C2"), QStringLiteral("02 - b"));
        FAIL() << "no error for a missing group";
    } catch (const Error &) {
    }
    EXPECT_EQ(resets.count(), 1);
    // Nodes added during a rebuild are covered by the single reset and not announced row by row.
    EXPECT_EQ(inserts.count(), 0);
    // The four old nodes are gone, and K5 and C1 from before the failure remain as nodes 1 and 2.
    EXPECT_EQ(tree.nodeCount(), 2);
    EXPECT_EQ(tree.model()->rowCount(), 1);
    // Makes the view walk the model, which would show up a structure left inconsistent by the
    // failure.
    tree.expandAll();
    EXPECT_EQ(tree.nodeText(tree.nodeParent(2)), QStringLiteral("新"));
}

}  // namespace
