// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/MessageBox.h"

#include <QFont>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace nivlo::ui {
class TabControl;
}

namespace nivlo::toolbar {
class Tool;
class ToolBar;
}  // namespace nivlo::toolbar

// What both library dialogs share of their design: "宋体" 11.25 pt for the
// window, 9 pt for its controls, controls named as the dialogs name them,
// and captions set from their Chinese source texts.
namespace nivlo::dialogs::DialogDesign {

inline const QString kFontName = QStringLiteral("宋体");
inline constexpr double kFormPointSize = 11.25;
inline constexpr double kControlPointSize = 9;

void setFormFont(QWidget *form);

// Gives the control its name and the controls' font.
template<class Control>
Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    control->setFont(QFont(kFontName, kControlPointSize));
    return control;
}

ui::CommandButton *button(QWidget *parent,
                          const QString &name,
                          const QString &caption,
                          ui::CommandButton::Role role = ui::CommandButton::Role::Normal);

// One caption assignment: where the text goes and its Chinese source text.
using CaptionStep = std::pair<std::function<void(const QString &)>, const char16_t *>;

// Sets each caption to its translated source text, in order; a failing
// assignment is skipped and the next one runs.
void setTranslatedCaptions(const std::vector<CaptionStep> &steps);

// Asks whether to delete the current record, named under the question as
// the user knows it, with Cancel as the default answer; true when the user
// answers OK.
bool confirmDelete(QWidget *parent, const QString &record);

// Asks what becomes of the changes typed in an add or edit before the user
// leaves it: Save, Discard, or Cancel to go back to it (the default).
ui::MessageAnswer askAboutUnsavedChanges(QWidget *parent);

// Asks about the unsaved changes of the record toolbar's add or edit and
// carries out the answer through toolClick: Save clicks the save tool,
// Discard the cancel (the add tool while adding, the edit tool while
// editing). True when the user may leave: once discarded, or once saved and
// out of the add or edit; false to go back, or when the save was refused.
bool settleUnsavedChanges(QWidget *parent,
                          toolbar::ToolBar &bar,
                          const std::function<void(toolbar::Tool &)> &toolClick);

// A record toolbar tool pressed by mouse or shortcut: the cancel of an add
// or edit (recordbar::cancelsAddOrEdit) that would drop unsaved changes
// settles them first through settle, which carries out the answer; any
// other tool, and a cancel with nothing typed, is carried out at once.
void pressRecordTool(toolbar::ToolBar &bar,
                     toolbar::Tool &tool,
                     bool unsavedChanges,
                     const std::function<bool()> &settle,
                     const std::function<void(toolbar::Tool &)> &carryOut);

// Leaving the edit tab (tab 1) settles its unsaved changes first; an error
// on the way is reported and lets the tab go.
void settleOnLeavingTheEditTab(ui::TabControl &tabs, std::function<bool()> settle);

// Ctrl+Tab and Ctrl+PgDn show the next tab, Ctrl+Shift+Tab and Ctrl+PgUp the
// one before, round the row of tabs, through the same leave check as a click
// on the tab; the key is consumed. Other keys are left as they are.
void takeTabSwitchKey(ui::TabControl &tabs, qint16 &keyCode, qint16 shift);

// Whether the focused control takes Enter itself: a command button or a
// tool is pressed by it, where Enter in a field goes on to the dialog.
bool takesEnterItself(const QWidget *focus);

}  // namespace nivlo::dialogs::DialogDesign
