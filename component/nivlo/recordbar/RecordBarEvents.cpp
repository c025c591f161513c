// SPDX-License-Identifier: Apache-2.0
#include "nivlo/recordbar/RecordBarEvents.h"

#include "nivlo/login/MMTS.h"
#include "nivlo/toolbar/KeyCodes.h"
#include "nivlo/recordbar/RecordBarShortcuts.h"

namespace nivlo::recordbar {

using toolbar::KeyCode::F10;
namespace Shift = os::ShiftState;

namespace {
constexpr qint32 kHelpId = 120062;
}

RecordBarEvents::RecordBarEvents(toolbar::ToolBar &bar, ToolClick barToolClick)
    : QObject(&bar), m_bar(bar), m_barToolClick(std::move(barToolClick))
{
    connect(&bar, &toolbar::ToolBar::toolClick, this,
            [this](toolbar::Tool *tool) { m_barToolClick(*tool); });
    // Setting the flag cancels each request for the band menu.
    connect(&bar, &toolbar::ToolBar::bandMenuRequest, this,
            [](toolbar::ReturnFlag *cancel) { cancel->setValue(true); });
}

void RecordBarEvents::KeyDown(qint16 &keyCode, qint16 &shift)
{
    if (login::MMTS::HandleHelpKey(keyCode, kHelpId, QString(), 0, QString(), 0))
        return;
    try {
        handleKeyDown(keyCode, shift);
    } catch (...) {
    }
}

void RecordBarEvents::handleKeyDown(qint16 &keyCode, qint16 &shift)
{
    if (toolbar::isToolbarKey(keyCode, shift)) {
        m_bar.keyDown(keyCode, shift);
        return;
    }
    // Ctrl+S arrives as key 83 with shift 2, becomes code 19 and finds msave while the tool band
    // is visible. Without a match the key is left as it came.
    toolbar::Tool *tool = FindShortcutTool(m_bar, ShortcutCode(keyCode, shift));
    if (!tool)
        return;
    // Consumed before the click, so the key stays consumed when the click handler throws, and also
    // when the tool is disabled and nothing is clicked.
    keyCode = 0;
    shift = 0;
    if (tool->isEnabled())
        m_barToolClick(*tool);
}

void RecordBarEvents::KeyUp(qint16 &keyCode, qint16 &shift)
{
    // The shift state must be Alt alone; Ctrl+Alt gets through only with F10.
    if (shift != Shift::Alt && keyCode != F10)
        return;
    try {
        m_bar.keyUp(keyCode, shift);
    } catch (...) {
    }
}

}  // namespace nivlo::recordbar
