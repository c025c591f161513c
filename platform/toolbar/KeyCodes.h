#pragma once

#include "platform/os/VirtualKeys.h"

#include <QtGlobal>

// The keys the toolbar and its shortcuts look at, beside those that the
// operating-system layer names (os/VirtualKeys.h).
namespace nivlo::toolbar {

namespace KeyCode {
inline constexpr qint16 A = 0x41;
inline constexpr qint16 Z = 0x5A;
inline constexpr qint16 F10 = 0x79;
inline constexpr qint16 F12 = 0x7B;
}  // namespace KeyCode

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
