// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <Qt>

#include <QtGlobal>

class QKeyEvent;

namespace nivlo::os {

// Key codes as dialogs' key events report them: the Windows virtual key
// codes (A to Z are 65 to 90, F1 to F12 are 112 to 123, Down is 0x28), and
// the shift state as a bit set.
namespace VirtualKey {
inline constexpr qint16 Back = 0x08;
inline constexpr qint16 Tab = 0x09;
inline constexpr qint16 Return = 0x0D;
inline constexpr qint16 Shift = 0x10;
inline constexpr qint16 Control = 0x11;
inline constexpr qint16 Menu = 0x12;
inline constexpr qint16 Escape = 0x1B;
inline constexpr qint16 Space = 0x20;
inline constexpr qint16 Prior = 0x21;  // Page Up
inline constexpr qint16 Next = 0x22;   // Page Down
inline constexpr qint16 Left = 0x25;
inline constexpr qint16 Up = 0x26;
inline constexpr qint16 Right = 0x27;
inline constexpr qint16 Down = 0x28;
inline constexpr qint16 Insert = 0x2D;
inline constexpr qint16 Delete = 0x2E;
inline constexpr qint16 A = 0x41;
inline constexpr qint16 Z = 0x5A;
inline constexpr qint16 F1 = 0x70;
inline constexpr qint16 F10 = 0x79;
inline constexpr qint16 F12 = 0x7B;
}  // namespace VirtualKey

namespace ShiftState {
inline constexpr qint16 Shift = 1;
inline constexpr qint16 Ctrl = 2;
inline constexpr qint16 Alt = 4;
}  // namespace ShiftState

// The virtual key code of a Qt key, 0 for a key without one.
qint16 virtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers = {});
// The Qt key of a virtual key code, 0 (Qt::Key_unknown is avoided) for none.
int qtKeyFromVirtualKey(qint16 virtualKey);
qint16 shiftStateFromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiersFromShiftState(qint16 shift);

}  // namespace nivlo::os
