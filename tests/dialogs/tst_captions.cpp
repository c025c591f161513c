// SPDX-License-Identifier: Apache-2.0
// Every caption of both dialogs and of their toolbars fits its control in
// each language of a login, measured with the fonts the window really uses.
#include "nivlo/component/DialogDrivers.h"
#include "nivlo/dialogs/SharedDialogs.h"
#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/dialogs/frmVchGroup.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/TabControl.h"
#include "tests/dialogs/LanguageHost.h"
#include "tests/dialogs/LibraryHost.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace nivlo;
using nivlo::testing::whenGroupDialogShown;
using nivlo::testing::whenShown;

namespace {

// Room left between a tool's caption and the edge of its button, on each
// side: the buttons have no border, and the captions of neighbouring tools
// must not run together.
constexpr int kToolCaptionMargin = 2;

// One caption as the window shows it: the text, the width it takes in the
// control's font and the width the control gives it.
struct ShownCaption
{
    QString where;
    QString text;
    int needed = 0;
    int room = 0;
};

QString nameOf(const QWidget &control)
{
    return control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                          : control.objectName();
}

// The width that a control's style leaves for its caption.
int captionRoom(const QWidget &control, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(&control);
    return control.style()->subElementRect(contents, &option, &control).width();
}

std::vector<ShownCaption> captionsShownIn(const QWidget &window)
{
    std::vector<ShownCaption> shown;
    const auto add = [&shown](const QWidget &control, const QString &text, int room) {
        if (!text.isEmpty())
            shown.push_back(
                {nameOf(control), text, control.fontMetrics().horizontalAdvance(text), room});
    };
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        if (!control->isVisibleTo(&window))
            continue;
        if (const auto *check = qobject_cast<const QCheckBox *>(control))
            add(*check, check->text(), captionRoom(*check, QStyle::SE_CheckBoxContents));
        else if (const auto *button = qobject_cast<const QPushButton *>(control))
            add(*button, button->text(), captionRoom(*button, QStyle::SE_PushButtonContents));
        else if (const auto *tool = qobject_cast<const QToolButton *>(control))
            add(*tool, tool->text(), tool->width() - 2 * kToolCaptionMargin);
        else if (const auto *label = qobject_cast<const QLabel *>(control))
            add(*label, label->text(), label->contentsRect().width());
        else if (const auto *tabs = qobject_cast<const QTabBar *>(control)) {
            const int padding =
                tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            for (int i = 0; i < tabs->count(); ++i)
                add(*tabs, tabs->tabText(i), tabs->tabRect(i).width() - padding);
        }
    }
    return shown;
}

bool isCaptioned(const QWidget &control)
{
    return qobject_cast<const QAbstractButton *>(&control) ||
           qobject_cast<const QLabel *>(&control);
}

// Whether the control reaches past its parent or past any parent above it
// up to the window, which then cuts it.
bool reachesOut(const QWidget &control, const QWidget &window)
{
    QRect place = control.geometry();
    for (const QWidget *parent = control.parentWidget(); parent; parent = parent->parentWidget()) {
        if (!parent->rect().contains(place))
            return true;
        if (parent == &window)
            break;
        place.translate(parent->pos());
    }
    return false;
}

// Captioned controls that their window, their tab or their toolbar frame
// cuts, or that lie over one another.
QStringList cutControls(const QWidget &window)
{
    QStringList cut;
    std::map<const QObject *, std::vector<const QWidget *>> byParent;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        if (!isCaptioned(*control) || !control->isVisibleTo(&window))
            continue;
        if (reachesOut(*control, window))
            cut << nameOf(*control) + QStringLiteral(" is cut");
        for (const QWidget *sibling : byParent[control->parent()]) {
            if (sibling->geometry().intersects(control->geometry()))
                cut << nameOf(*sibling) + QStringLiteral(" overlaps ") + nameOf(*control);
        }
        byParent[control->parent()].push_back(control);
    }
    return cut;
}

void expectCaptionsFit(const QWidget &window, const char *where)
{
    SCOPED_TRACE(where);
    QCoreApplication::processEvents();
    const std::vector<ShownCaption> shown = captionsShownIn(window);
    EXPECT_FALSE(shown.empty());
    for (const ShownCaption &caption : shown) {
        EXPECT_LE(caption.needed, caption.room)
            << caption.where.toStdString() << " \"" << caption.text.toStdString() << "\"";
    }
    EXPECT_EQ(cutControls(window), QStringList());
}

// Every caption in the language of the parameter, on the reference host.
class Captions : public nivlo::testing::LanguageHost
{};

TEST_P(Captions, fitTheirControlsInBothDialogsOnEveryTab)
{
    whenShown([](dialogs::frmNivlo &window) {
        expectCaptionsFit(window, "library window, browse tab");
        window.controls().STab->setCurrentTab(1);
        expectCaptionsFit(window, "library window, edit tab");
        window.hideForm();
    });
    component::gvch::PickExpText();
    whenGroupDialogShown([](dialogs::frmVchGroup &dialog) {
        expectCaptionsFit(dialog, "group dialog, browse tab");
        dialog.controls().STab->setCurrentTab(1);
        expectCaptionsFit(dialog, "group dialog, edit tab");
        dialog.hideForm();
    });
    dialogs::groupDialog().get()->showModal();
    for (const auto &error : m_reporter->errors)
        ADD_FAILURE() << error.source().toStdString() << ": " << error.description().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages,
                         Captions,
                         ::testing::Values("CHS", "CHT", "EN"),
                         [](const auto &info) { return std::string(info.param); });

}  // namespace
