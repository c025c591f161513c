// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/DialogDesign.h"

#include "nivlo/login/MMTS.h"
#include "nivlo/os/VirtualKeys.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/HandlerErrors.h"
#include "nivlo/ui/MessageBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/recordbar/BarMode.h"
#include "nivlo/recordbar/RecordBarDesign.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QWidget>

namespace nivlo::dialogs::DialogDesign {

// Gives the dialogs their common fonts and captions, and handles the questions and keys around an
// add or edit. No state is kept between calls: each function works on the controls, tool bar and
// callbacks it is handed. pressRecordTool and the leave check both defer to a settle callback, and
// settleUnsavedChanges returns the may-leave answer that such a callback has to give. It acts on
// the user's choice by sending tools through toolClick.
void setFormFont(QWidget *form)
{
    QFont font(kFontName);
    font.setPointSizeF(kFormPointSize);
    form->setFont(font);
}

ui::CommandButton *button(QWidget *parent,
                          const QString &name,
                          const QString &caption,
                          ui::CommandButton::Role role)
{
    auto *control = named(new ui::CommandButton(parent, role), name);
    control->setText(caption);
    return control;
}

void setTranslatedCaptions(const std::vector<CaptionStep> &steps)
{
    // The translation runs inside the guarded step too, so a lookup that raises costs just this
    // one caption.
    for (const auto &[apply, source] : steps)
        ui::skippingErrors([&] { apply(login::MMTS::TranslateText(QString::fromUtf16(source))); });
}

bool confirmDelete(QWidget *parent, const QString &record)
{
    ui::MessageRequest question;
    question.text = login::MMTS::TranslateText(QStringLiteral("确定要删除当前数据吗?"));
    question.informativeText = record;
    question.title = login::MMTS::TranslateText(QStringLiteral("Orvane提示"));
    question.buttons = ui::MessageButtons::OkCancel;
    question.icon = ui::MessageIcon::Question;
    question.defaultAnswer = ui::MessageAnswer::Cancel;
    // An answer other than Ok counts as a refusal.
    return ui::MessageBox::ask(parent, question) == ui::MessageAnswer::Ok;
}

ui::MessageAnswer askAboutUnsavedChanges(QWidget *parent)
{
    ui::MessageRequest question;
    question.text = login::MMTS::TranslateText(QStringLiteral("当前数据已修改，是否保存?"));
    question.title = login::MMTS::TranslateText(QStringLiteral("Orvane提示"));
    question.buttons = ui::MessageButtons::SaveDiscardCancel;
    // The texts follow the order of the buttons: Save, Discard, Cancel.
    question.buttonTexts = {login::MMTS::TranslateText(QStringLiteral("保存")),
                            login::MMTS::TranslateText(QStringLiteral("放弃")),
                            login::MMTS::TranslateText(QStringLiteral("返回"))};
    question.icon = ui::MessageIcon::Question;
    question.defaultAnswer = ui::MessageAnswer::Cancel;
    return ui::MessageBox::ask(parent, question);
}

bool settleUnsavedChanges(QWidget *parent,
                          toolbar::ToolBar &bar,
                          const std::function<void(toolbar::Tool &)> &toolClick)
{
    toolbar::Band &band = bar.band(recordbar::kToolBandKey);
    switch (askAboutUnsavedChanges(parent)) {
        case ui::MessageAnswer::Save:
            toolClick(band.tool(QStringLiteral("msave")));
            // Success is read from the bar, as toolClick returns nothing: if the bar is still
            // adding or editing, the save did not go through and the user has to stay.
            return !recordbar::isAddingOrEditing(bar, recordbar::kToolBandKey);
        case ui::MessageAnswer::Discard: {
            toolbar::Tool &add = band.tool(QStringLiteral("madd"));
            // An enabled add tool takes the cancelling click; when it is disabled, the edit tool
            // takes it.
            toolClick(add.isEnabled() ? add : band.tool(QStringLiteral("medit")));
            return true;
        }
        default:
            return false;
    }
}

void pressRecordTool(toolbar::ToolBar &bar,
                     toolbar::Tool &tool,
                     bool unsavedChanges,
                     const std::function<bool()> &settle,
                     const std::function<void(toolbar::Tool &)> &carryOut)
{
    // The result of settle is dropped because it has already carried out the answer; calling
    // carryOut as well would click the tool a second time.
    if (unsavedChanges && recordbar::cancelsAddOrEdit(bar, recordbar::kToolBandKey, tool))
        settle();
    else
        carryOut(tool);
}

void settleOnLeavingTheEditTab(ui::TabControl &tabs, std::function<bool()> settle)
{
    // The check owns its copy of settle, so whatever settle refers to must live as long as the
    // check can run.
    tabs.setLeaveCheck([settle = std::move(settle)](int shownTab) {
        bool mayLeave = true;
        if (shownTab == 1)
            ui::reportingErrors([&] { mayLeave = settle(); });
        return mayLeave;
    });
}

void takeTabSwitchKey(ui::TabControl &tabs, qint16 &keyCode, qint16 shift)
{
    namespace Key = os::VirtualKey;
    namespace Shift = os::ShiftState;
    int step = 0;
    // The shift state is compared whole, not masked: Ctrl+Shift+Tab gives -1, while
    // Ctrl+Shift+PgDn leaves step at 0 and the key untouched.
    if (keyCode == Key::Tab && (shift == Shift::Ctrl || shift == (Shift::Ctrl | Shift::Shift)))
        step = shift == Shift::Ctrl ? 1 : -1;
    else if ((keyCode == Key::Next || keyCode == Key::Prior) && shift == Shift::Ctrl)
        step = keyCode == Key::Next ? 1 : -1;
    if (step == 0)
        return;
    // Cleared before the switch, so the key is used up even when the leave check keeps the tab.
    keyCode = 0;
    tabs.stepTab(step);
}

bool takesEnterItself(const QWidget *focus)
{
    // QCheckBox is itself a QAbstractButton and has to be excluded by name; with no focused
    // control both casts give null and the answer is false.
    return qobject_cast<const QAbstractButton *>(focus) && !qobject_cast<const QCheckBox *>(focus);
}

}  // namespace nivlo::dialogs::DialogDesign
