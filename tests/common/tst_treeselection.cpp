// SPDX-License-Identifier: Apache-2.0
#include "nivlo/common/TreeSelection.h"
#include "nivlo/ui/TreeView.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace nivlo;

namespace {

// Three top-level nodes; the selection is watched as the tree reports it.
class NudgeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *key : {"K1", "K2", "K3"})
            tree.addNode({}, QString::fromLatin1(key), QString::fromLatin1(key));
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    ui::TreeView tree;
};

TEST_F(NudgeFixture, endsOnTheNodeItStartedFromAfterMovingAsTheKeyboardDoes)
{
    for (const int start : {1, 2, 3}) {
        tree.setSelectedNode(start);
        QSignalSpy moves(tree.selectionModel(), &QItemSelectionModel::currentChanged);
        common::NudgeTreeSelection(tree);
        EXPECT_EQ(tree.selectedNode(), start) << "from node " << start;
        // Down and back up from the middle; up and down again from the last
        // node, where Down cannot move; down and up from the first.
        EXPECT_EQ(moves.count(), 2) << "from node " << start;
    }
}

TEST_F(NudgeFixture, doesNothingWithoutASelectedNode)
{
    tree.setCurrentIndex({});
    common::NudgeTreeSelection(tree);
    EXPECT_EQ(tree.selectedNode(), 0);

    ui::TreeView single;
    single.addNode({}, QStringLiteral("K1"), QStringLiteral("only"));
    single.setSelectedNode(1);
    common::NudgeTreeSelection(single);
    EXPECT_EQ(single.selectedNode(), 1);
}

}  // namespace
