// SPDX-License-Identifier: Apache-2.0
#include "nivlo/recordbar/RecordBarShortcuts.h"

#include "nivlo/toolbar/KeyCodes.h"

namespace nivlo::recordbar {

using namespace os::VirtualKey;
using toolbar::KeyCode::F12;
namespace Shift = os::ShiftState;

qint32 ShortcutCode(qint16 keyCode, qint16 shift)
{
    // Only Ctrl alone counts: Ctrl+A is 65 - 64 = 1, while Ctrl+Shift+A gives 0.
    if (toolbar::isLetterKey(keyCode))
        return shift == Shift::Ctrl ? keyCode - 64 : 0;
    if (keyCode >= F1 && keyCode <= F12) {
        // F1 is key 112, so plain F1 to F12 give 27 to 38. Ctrl moves them to 39 to 50, Shift to
        // 51 to 62 and both to 63 to 74.
        qint32 code = keyCode - 85;
        if (shift & Shift::Ctrl)
            code += 12;
        if (shift & Shift::Shift)
            code += 24;
        return code;
    }
    switch (keyCode) {
        case Insert:
            return shift == Shift::Ctrl ? 75 : shift == Shift::Shift ? 76 : 0;
        case Delete:
            return shift == 0 ? 77 : shift == Shift::Shift ? 78 : 0;
        case Back:
            return shift == Shift::Alt ? 79 : 0;
        default:
            return 0;
    }
}

toolbar::Tool *FindShortcutTool(const toolbar::ToolBar &bar, qint32 code)
{
    // A key that is no shortcut has code 0; without this test it would match a tool whose own code
    // is 0.
    if (code == 0)
        return nullptr;
    for (qint32 b = 0; b < bar.bandCount(); ++b) {
        const toolbar::Band &band = bar.bandAt(b);
        if (!band.isVisible())
            continue;
        for (qint32 t = 0; t < band.toolCount(); ++t) {
            if (band.toolAt(t).shortcutCode() == code)
                return &band.toolAt(t);
        }
    }
    return nullptr;
}

}  // namespace nivlo::recordbar
