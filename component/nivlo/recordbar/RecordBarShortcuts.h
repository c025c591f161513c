// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/toolbar/ToolBar.h"

#include <QtGlobal>

// The Ctrl shortcuts of the record tools, by the usual numbering of menu
// shortcuts (1 to 26 Ctrl+A to Ctrl+Z, 27 to 74 the function keys with
// their modifiers, 75 to 79 the editing keys).
namespace nivlo::recordbar {

// The shortcut code of a key with its shift state (1 Shift, 2 Ctrl,
// 4 Alt); 0 where the key is no shortcut.
qint32 ShortcutCode(qint16 keyCode, qint16 shift);

// The first tool with that shortcut code in the visible bands, in band and
// tool order; nullptr for code 0 or where no visible tool has it.
toolbar::Tool *FindShortcutTool(const toolbar::ToolBar &bar, qint32 code);

}  // namespace nivlo::recordbar
