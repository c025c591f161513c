// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/toolbar/ToolBar.h"

#include <QObject>

#include <functional>

namespace nivlo::recordbar {

// What both maintenance dialogs do with their record toolbar's events and
// with the keys their key preview sees: F1 help; Alt with a letter and F10
// to the toolbar; Ctrl shortcuts that press the tools of the visible bands.
// A tool click, from the mouse or from a shortcut of an enabled tool, goes
// to the dialog's BarToolClick.
class RecordBarEvents : public QObject
{
    Q_OBJECT
public:
    using ToolClick = std::function<void(toolbar::Tool &tool)>;

    // Lives as a child of the toolbar.
    RecordBarEvents(toolbar::ToolBar &bar, ToolClick barToolClick);

    // Key code and shift state (1 Shift, 2 Ctrl, 4 Alt) may be changed: both
    // set to 0 means the key is consumed. An error of the help call raises to
    // the caller; every later error is ignored.
    void KeyDown(qint16 &keyCode, qint16 &shift);
    void KeyUp(qint16 &keyCode, qint16 &shift);

private:
    void handleKeyDown(qint16 &keyCode, qint16 &shift);

    toolbar::ToolBar &m_bar;
    ToolClick m_barToolClick;
};

}  // namespace nivlo::recordbar
