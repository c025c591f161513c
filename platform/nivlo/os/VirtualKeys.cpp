// SPDX-License-Identifier: Apache-2.0
#include "nivlo/os/VirtualKeys.h"

#include <utility>

namespace nivlo::os {

namespace {

// Keys whose virtual code is not their Qt code (letters and digits are).
constexpr std::pair<int, qint16> kKeyTable[] = {
    {Qt::Key_Backspace, VirtualKey::Back},
    {Qt::Key_Tab, VirtualKey::Tab},
    {Qt::Key_Backtab, VirtualKey::Tab},
    {Qt::Key_Return, VirtualKey::Return},
    {Qt::Key_Enter, VirtualKey::Return},
    {Qt::Key_Shift, VirtualKey::Shift},
    {Qt::Key_Control, VirtualKey::Control},
    {Qt::Key_Alt, VirtualKey::Menu},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, VirtualKey::Escape},
    {Qt::Key_Space, VirtualKey::Space},
    {Qt::Key_PageUp, VirtualKey::Prior},
    {Qt::Key_PageDown, VirtualKey::Next},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, VirtualKey::Left},
    {Qt::Key_Up, VirtualKey::Up},
    {Qt::Key_Right, VirtualKey::Right},
    {Qt::Key_Down, VirtualKey::Down},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, VirtualKey::Insert},
    {Qt::Key_Delete, VirtualKey::Delete},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
};

// Function keys run without a gap in both numberings, so an offset from F1 converts them: codes
// 0x70 to 0x87.
constexpr int kFunctionKeys = 24;
constexpr qint16 kNumpadZero = 0x60;

}  // namespace

// Tries the ranges that convert by arithmetic first and then the table. The modifiers matter for
// digits alone, where they tell the keypad from the main row.
qint16 virtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qint16(qtKey);
    // The digit 5 is 0x35 on the main row, but 0x60 + 5 = 0x65 with the keypad modifier.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qint16((modifiers & Qt::KeypadModifier) ? kNumpadZero + (qtKey - Qt::Key_0) : qtKey);
    // F10 gives 0x70 + 9 = 0x79.
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys)
        return qint16(VirtualKey::F1 + (qtKey - Qt::Key_F1));
    for (const auto &[qt, virtualKey] : kKeyTable)
        if (qt == qtKey)
            return virtualKey;
    return 0;
}

// Not a full inverse of virtualKeyFromQt: where several Qt keys share a code, one of them comes
// back.
int qtKeyFromVirtualKey(qint16 virtualKey)
{
    if ((virtualKey >= Qt::Key_A && virtualKey <= Qt::Key_Z) ||
        (virtualKey >= Qt::Key_0 && virtualKey <= Qt::Key_9))
        return virtualKey;
    if (virtualKey >= VirtualKey::F1 && virtualKey < VirtualKey::F1 + kFunctionKeys)
        return Qt::Key_F1 + (virtualKey - VirtualKey::F1);
    // The first row with the code wins, so the order of the table matters: 0x09 gives Key_Tab
    // rather than Key_Backtab, and 0x0D gives Key_Return rather than Key_Enter.
    for (const auto &[qt, code] : kKeyTable)
        if (code == virtualKey)
            return qt;
    // sendKeyDown relies on this 0 to refuse a key it cannot translate.
    return 0;
}

// Each modifier sets a bit of its own, so combinations add up: Ctrl with Alt is 2 + 4 = 6. Other
// Qt modifiers, such as the keypad's, are dropped.
qint16 shiftStateFromQt(Qt::KeyboardModifiers modifiers)
{
    qint16 shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ShiftState::Shift;
    if (modifiers & Qt::ControlModifier)
        shift |= ShiftState::Ctrl;
    if (modifiers & Qt::AltModifier)
        shift |= ShiftState::Alt;
    return shift;
}

// Reads the same three bits back and ignores the rest: 5 gives Shift and Alt, 0 gives no modifier.
Qt::KeyboardModifiers qtModifiersFromShiftState(qint16 shift)
{
    Qt::KeyboardModifiers modifiers;
    if (shift & ShiftState::Shift)
        modifiers |= Qt::ShiftModifier;
    if (shift & ShiftState::Ctrl)
        modifiers |= Qt::ControlModifier;
    if (shift & ShiftState::Alt)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

}  // namespace nivlo::os
