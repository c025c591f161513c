// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/Error.h"
#include "nivlo/toolbar/ToolBar.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace nivlo;
using namespace nivlo::toolbar;
using namespace Qt::StringLiterals;

namespace {

// A toolbar with a pop-up band and a tool band of three tools, hosted in a
// frame of a shown window.
class HostedToolBar : public ::testing::Test
{
protected:
    HostedToolBar()
    {
        // The pop-up band was added first and so has position 0, the tool band position 1. Its
        // tools take positions 0 to 2 in the order of this list, with captions such as "MADD".
        popup.addTool(u"newrow"_s);
        for (const QString &key : {u"mfirst"_s, u"madd"_s, u"msave"_s})
            band.addTool(key).setCaption(key.toUpper());
        band.tool(u"madd"_s).setBeginsGroup(true);
        band.setCaption(u"Tools"_s);
        frame->resize(400, 45);
        bar->prepareHosting();
        bar->hostIn(frame);
        window.show();
    }

    // A button carries its tool's key as object name. The result is null when there is no such
    // button.
    QToolButton *button(const QString &key) const { return bar->findChild<QToolButton *>(key); }

    // The order of these members matters: the frame and the bar need the window as parent, and the
    // bands come from the bar. The window owns the widgets, so nothing is deleted by hand.
    QWidget window;
    QWidget *frame = new QWidget(&window);
    ToolBar *bar = new ToolBar(&window);
    Band &popup = bar->addBand(u"PopRow"_s, Band::Type::Popup);
    Band &band = bar->addBand(u"Bandtool"_s);
};

TEST_F(HostedToolBar, looksBandsAndToolsUpByPositionAndExactKey)
{
    // Positions count from 0, so 2 is the first one past the end for bands but the last valid one
    // for tools.
    EXPECT_EQ(&bar->bandAt(1), &band);
    EXPECT_EQ(&bar->band(u"Bandtool"_s), &band);
    EXPECT_EQ(band.toolAt(2).key(), u"msave"_s);
    // Differs from the real key in one capital, which is enough to miss: keys are matched exactly,
    // unlike the member names of the recording fakes.
    EXPECT_THROW(bar->band(u"bandtool"_s), automation::Error);
    EXPECT_THROW(bar->bandAt(2), automation::Error);
    EXPECT_THROW(band.tool(u"mdel"_s), automation::Error);
    EXPECT_THROW(band.toolAt(-1), automation::Error);
    // The tool exists, but in a band; the bar's own lookup does not find it there.
    EXPECT_THROW(bar->tool(u"madd"_s), automation::Error);
}

TEST_F(HostedToolBar, showsTheToolBandInTheFrameWithButtonsThatFollowTheirTools)
{
    EXPECT_EQ(bar->parentWidget(), frame);
    EXPECT_TRUE(bar->isVisible());
    // A pop-up band gets no widget of its own in the bar.
    EXPECT_EQ(bar->findChild<QWidget *>(u"PopRow"_s), nullptr);
    ASSERT_NE(button(u"madd"_s), nullptr);
    EXPECT_TRUE(button(u"madd"_s)->isVisible());

    // The changes are made on the tool after the bar was shown, and the existing button has to
    // take them over without a call to recalcLayout().
    Tool &add = band.tool(u"madd"_s);
    add.setCaption(u"Add"_s);
    add.setToolTipText(u"Adds a row"_s);
    add.setEnabled(false);
    add.setStyle(Tool::PictureAndCaption);
    add.setCaptionPosition(Tool::CaptionBelow);
    add.setSize(38, 35);
    EXPECT_EQ(button(u"madd"_s)->text(), u"Add"_s);
    EXPECT_EQ(button(u"madd"_s)->toolTip(), u"Adds a row"_s);
    EXPECT_FALSE(button(u"madd"_s)->isEnabled());
    EXPECT_EQ(button(u"madd"_s)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // The width given is a lower bound here, as a button may need more room for its caption.
    EXPECT_GE(button(u"madd"_s)->width(), 38);

    band.setVisible(false);
    bar->recalcLayout();
    EXPECT_FALSE(button(u"madd"_s)->isVisible());
}

TEST_F(HostedToolBar, aMouseClickOnAnEnabledToolReportsIt)
{
    QSignalSpy clicks(bar, &ToolBar::toolClick);
    band.tool(u"msave"_s).setEnabled(false);

    // The disabled tool is clicked first: if it reported too, there would be two signals and the
    // first would name the wrong tool.
    QTest::mouseClick(button(u"msave"_s), Qt::LeftButton);
    QTest::mouseClick(button(u"madd"_s), Qt::LeftButton);

    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].value<Tool *>(), &band.tool(u"madd"_s));
}

TEST_F(HostedToolBar, theFontReachesTheButtons)
{
    // Set on the bar, not on a button, so the check covers the way the font is passed down.
    bar->setFontName(u"Tahoma"_s);
    bar->setFontSize(9);
    EXPECT_EQ(button(u"madd"_s)->font().family(), u"Tahoma"_s);
    EXPECT_EQ(button(u"madd"_s)->font().pointSizeF(), 9.0);
}

TEST_F(HostedToolBar, theBandMenuOpensUnlessAHandlerRefusesIt)
{
    // Captured by reference, so one connection can refuse the first request and allow the second.
    bool refuse = true;
    QObject::connect(bar, &ToolBar::bandMenuRequest, bar,
                     [&refuse](ReturnFlag *cancel) { cancel->setValue(refuse); });
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              bar->mapToGlobal(QPoint(5, 5)));

    // sendEvent() returns after the event was handled, so the outcome can be checked at once. For
    // the second request this also means that the menu must open without blocking.
    QApplication::sendEvent(bar, &request);
    EXPECT_EQ(bar->findChild<QMenu *>(), nullptr);

    refuse = false;
    QApplication::sendEvent(bar, &request);
    auto *menu = bar->findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            entries << action->text();
    // The tool band is listed by its caption; the pop-up band has no entry.
    EXPECT_EQ(entries, QStringList{u"Tools"_s});
    // An open pop-up takes mouse and keyboard input, so it is closed before the window goes away.
    menu->close();
}

}  // namespace
