// SPDX-License-Identifier: Apache-2.0
// Every control of both dialogs that can hold the focus shows when it holds
// it, in each language of a login and at the scale the test runs with
// (QT_SCALE_FACTOR): the locked fields, the tree, the buttons, the tools.
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/dialogs/SharedDialogs.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/dialogs/frmVchGroup.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "tests/dialogs/LanguageHost.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace nivlo;
using nivlo::testing::whenGroupDialogShown;
using nivlo::testing::whenShown;

namespace {

// A pixel shows the focus when a colour channel moves this far.
constexpr int kVisibleChange = 48;
// The focus shows as a line all round the control, within this band along
// its edge (device-independent pixels), on average wider than the outline
// of one pixel that the style gives the default button whether it has the
// focus or not.
constexpr int kEdgeBand = 4;
constexpr double kLineWidth = 1.25;

QString nameOf(const QWidget &control)
{
    return control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                          : control.objectName();
}

// The controls of the window that can take the focus as it now stands: by
// the Tab key or a click, and the record toolbar's tools by F10 or Alt.
std::vector<QWidget *> focusableControls(QWidget &window)
{
    std::vector<QWidget *> controls;
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (!control->isVisibleTo(&window) || !control->isEnabled() || control->focusProxy())
            continue;
        const bool tool = qobject_cast<QToolButton *>(control) &&
                          qobject_cast<toolbar::ToolBar *>(control->parentWidget()->parentWidget());
        if (tool || control->focusPolicy() != Qt::NoFocus)
            controls.push_back(control);
    }
    return controls;
}

// Where the control shows the focus, in the window: a row of tabs on its current tab.
QRect focusArea(const QWidget &window, const QWidget &control)
{
    QRect area = control.rect();
    if (const auto *tabs = qobject_cast<const QTabBar *>(&control))
        area = tabs->tabRect(tabs->currentIndex());
    return area.translated(control.mapTo(&window, QPoint(0, 0)));
}

QImage grabControl(QWidget &window, const QWidget &control)
{
    QCoreApplication::processEvents();
    return window.grab(focusArea(window, control)).toImage();
}

bool visiblyDifferent(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) >= kVisibleChange ||
           std::abs(qGreen(a) - qGreen(b)) >= kVisibleChange ||
           std::abs(qBlue(a) - qBlue(b)) >= kVisibleChange;
}

// What changes along the control's edge, in device pixels: how many pixels
// change, and how many positions along the four edges have none changed
// across the band.
struct EdgeChange
{
    int changed = 0;
    int gaps = 0;
};

EdgeChange edgeChange(const QImage &without, const QImage &with, qreal scale)
{
    const int band = qRound(kEdgeBand * scale);
    const int width = with.width(), height = with.height();
    const auto changedAt = [&](int x, int y) {
        return visiblyDifferent(without.pixel(x, y), with.pixel(x, y));
    };
    EdgeChange change;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool onEdge = x < band || y < band || x >= width - band || y >= height - band;
            if (onEdge && changedAt(x, y))
                ++change.changed;
        }
    }
    const auto bandChanged = [&](int along, bool horizontal, bool nearEdge) {
        for (int across = 0; across < band; ++across) {
            const int depth = nearEdge ? across : (horizontal ? height : width) - 1 - across;
            if (horizontal ? changedAt(along, depth) : changedAt(depth, along))
                return true;
        }
        return false;
    };
    for (int x = band; x < width - band; ++x)
        change.gaps += !bandChanged(x, true, true) + !bandChanged(x, true, false);
    for (int y = band; y < height - band; ++y)
        change.gaps += !bandChanged(y, false, true) + !bandChanged(y, false, false);
    return change;
}

// Focuses each control that can take the focus, as the Tab key does, and
// compares it with the window where no control holds the focus.
void expectFocusShown(QWidget &window, const char *where)
{
    SCOPED_TRACE(where);
    const std::vector<QWidget *> controls = focusableControls(window);
    EXPECT_FALSE(controls.empty());
    for (QWidget *control : controls) {
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        const QImage without = grabControl(window, *control);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control) << nameOf(*control).toStdString();
        const QImage with = grabControl(window, *control);
        const qreal scale = window.devicePixelRatioF();
        const EdgeChange change = edgeChange(without, with, scale);
        const int perimeter = 2 * (with.width() + with.height());
        EXPECT_EQ(change.gaps, 0) << nameOf(*control).toStdString();
        EXPECT_GE(change.changed, kLineWidth * scale * perimeter) << nameOf(*control).toStdString();
    }
}

class FocusShown : public nivlo::testing::LanguageHost
{};

TEST_P(FocusShown, onEveryControlOfBothDialogsOnEveryTabLockedOrOpen)
{
    whenShown([](dialogs::frmNivlo &window) {
        const dialogs::NivloControls &c = window.controls();
        expectFocusShown(window, "library window, browse tab");
        c.STab->setCurrentTab(1);
        ASSERT_TRUE(c.TxtEd[0]->isLocked());
        expectFocusShown(window, "library window, edit tab, locked");
        QTest::mouseClick(c.Bar->findChild<QWidget *>(QStringLiteral("madd")), Qt::LeftButton);
        ASSERT_FALSE(c.TxtEd[0]->isLocked());
        expectFocusShown(window, "library window, edit tab, adding");
        window.hideForm();
    });
    component::gvch::PickExpText();
    whenGroupDialogShown([](dialogs::frmVchGroup &dialog) {
        expectFocusShown(dialog, "group dialog, browse tab");
        dialog.controls().STab->setCurrentTab(1);
        QTest::mouseClick(dialog.controls().Bar->findChild<QWidget *>(QStringLiteral("madd")),
                          Qt::LeftButton);
        expectFocusShown(dialog, "group dialog, edit tab, adding");
        dialog.hideForm();
    });
    dialogs::groupDialog().get()->showModal();
    for (const auto &error : m_reporter->errors)
        ADD_FAILURE() << error.source().toStdString() << ": " << error.description().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages,
                         FocusShown,
                         ::testing::Values("CHS", "CHT", "EN"),
                         [](const auto &info) { return std::string(info.param); });

}  // namespace
