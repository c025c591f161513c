// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/os/VirtualKeys.h"

#include <QtGlobal>

// The key tests of the toolbar, on the key codes of the operating-system
// layer (os/VirtualKeys.h).
namespace nivlo::toolbar {

namespace KeyCode = os::VirtualKey;

inline bool isLetterKey(qint16 keyCode)
{
    return keyCode >= KeyCode::A && keyCode <= KeyCode::Z;
}

// The keys that take the keyboard to the toolbar: F10 without modifiers, and
// Alt with a letter or reported with key code 0.
inline bool isToolbarKey(qint16 keyCode, qint16 shift)
{
    return (shift == 0 && keyCode == KeyCode::F10) ||
           (shift == os::ShiftState::Alt && (keyCode == 0 || isLetterKey(keyCode)));
}

}  // namespace nivlo::toolbar
