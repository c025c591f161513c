// SPDX-License-Identifier: Apache-2.0
// Long texts in the search's result list and in the tree: elided in the
// middle, whole in their tooltip, the details in a column of their own, and
// no sideways scrolling.
#include "nivlo/ui/HighlightList.h"
#include "nivlo/ui/TreeView.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace nivlo;
using nivlo::ui::HighlightRow;
using nivlo::ui::TextSpan;

namespace {

const QString kLong =
    QStringLiteral("0301 - 收到理财产品收益（长春分公司第一季度）并转入银行存款账户");

// The tooltip that a view shows over the point of its viewport; empty for none.
QString toolTipAt(QAbstractItemView &view, QPoint point)
{
    QHelpEvent event(QEvent::ToolTip, point, view.viewport()->mapToGlobal(point));
    QApplication::sendEvent(view.viewport(), &event);
    return event.isAccepted() ? QToolTip::text() : QString();
}

class HighlightListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.resize(360, 200);
        // 收 matched in the first and in the long row; 账户 at the long row's end.
        list.setRows({{QStringLiteral("01 - 收到货款"), QStringLiteral("收款类"), {{5, 1}}},
                      {kLong, QStringLiteral("差旅费"), {{7, 1}, {kLong.size() - 2, 2}}},
                      {QStringLiteral("02 - 其他"), QStringLiteral("费用报销类"), {}}});
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    QPoint centreOf(int row) const { return list.visualRect(list.model()->index(row, 0)).center(); }

    ui::HighlightList list;
};

TEST_F(HighlightListFixture, aLongTextIsElidedInTheMiddleBesideTheDetailsColumn)
{
    const ui::HighlightRowLayout shortRow = list.rowLayout(0);
    const ui::HighlightRowLayout longRow = list.rowLayout(1);
    EXPECT_EQ(shortRow.shownText, QStringLiteral("01 - 收到货款"));
    EXPECT_FALSE(shortRow.elided);
    // The code and the end stay in sight; the spans follow what is shown.
    EXPECT_TRUE(longRow.elided);
    EXPECT_TRUE(longRow.shownText.startsWith(QStringLiteral("0301 - 收")));
    EXPECT_TRUE(longRow.shownText.endsWith(QStringLiteral("账户")));
    EXPECT_TRUE(longRow.shownText.contains(QChar(0x2026)));
    EXPECT_EQ(longRow.shownSpans, (QList<TextSpan>{{7, 1}, {longRow.shownText.size() - 2, 2}}));
    EXPECT_LE(list.fontMetrics().horizontalAdvance(longRow.shownText), longRow.textRect.width());
    // Every group's name whole, in one column right of every text.
    const int column = list.rowLayout(2).detailRect.left();
    for (int row = 0; row < list.rowCount(); ++row) {
        const ui::HighlightRowLayout layout = list.rowLayout(row);
        EXPECT_EQ(layout.shownDetail, list.row(row).detail) << row;
        EXPECT_EQ(layout.detailRect.left(), column) << row;
        EXPECT_LT(layout.textRect.right(), column) << row;
    }
    // As wide as the widest name, leaving the rest to the texts.
    EXPECT_EQ(list.rowLayout(2).detailRect.width(),
              list.fontMetrics().horizontalAdvance(QStringLiteral("费用报销类")));
}

TEST_F(HighlightListFixture, theWholeTextIsTheTooltipOfAnElidedRowOnly)
{
    EXPECT_EQ(toolTipAt(list, centreOf(1)), kLong + QStringLiteral("\n差旅费"));
    EXPECT_EQ(toolTipAt(list, centreOf(0)), QString());
}

TEST_F(HighlightListFixture, neverScrollsSidewaysSoTheLastRowStaysInSight)
{
    std::vector<HighlightRow> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back({kLong + QString::number(i), QStringLiteral("差旅费"), {}});
    list.setRows(std::move(rows));
    QApplication::processEvents();
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    list.setCurrentRow(29);
    EXPECT_TRUE(list.viewport()->rect().contains(list.visualRect(list.currentIndex())));
}

TEST(TreeView, aNodeTooLongForTheTreeHasItsWholeTextAsTooltip)
{
    ui::TreeView tree;
    tree.resize(300, 200);
    tree.addNode({}, QStringLiteral("K1"), QStringLiteral("差旅费"));
    tree.addNode(QStringLiteral("K1"), QStringLiteral("C1"), kLong);
    tree.setNodeExpanded(1, true);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    EXPECT_EQ(toolTipAt(tree, tree.nodeRect(2).center()), kLong);
    EXPECT_EQ(toolTipAt(tree, tree.nodeRect(1).center()), QString());
}

}  // namespace
