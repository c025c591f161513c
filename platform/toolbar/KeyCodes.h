#pragma once

#include <QtGlobal>

// Key codes and shift state as the dialogs' key events report them: the
// virtual key codes of the desktop and the shift state as a set of bits.
namespace nivlo::toolbar {

namespace KeyCode {
inline constexpr qint16 Backspace = 8;
inline constexpr qint16 Insert = 45;
inline constexpr qint16 Delete = 46;
inline constexpr qint16 A = 65;
inline constexpr qint16 Z = 90;
inline constexpr qint16 F1 = 112;
inline constexpr qint16 F10 = 121;
inline constexpr qint16 F12 = 123;
}  // namespace KeyCode

namespace ShiftState {
inline constexpr qint16 None = 0;
inline constexpr qint16 Shift = 1;
inline constexpr qint16 Ctrl = 2;
inline constexpr qint16 Alt = 4;
}  // namespace ShiftState

inline bool isLetterKey(qint16 keyCode)
{
    return keyCode >= KeyCode::A && keyCode <= KeyCode::Z;
}

// The keys that take the keyboard to the toolbar: F10 alone, and Alt with a
// letter or reported with key code 0.
inline bool isToolbarKey(qint16 keyCode, qint16 shift)
{
    return (shift == ShiftState::None && keyCode == KeyCode::F10) ||
           (shift == ShiftState::Alt && (keyCode == 0 || isLetterKey(keyCode)));
}

}  // namespace nivlo::toolbar
