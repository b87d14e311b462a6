#pragma once

#include "platform/Types.h"

class QKeyEvent;

// The virtual-key codes the keyboard hook reports: Windows numbering, with the sided modifier
// codes (left and right Shift, Control, Alt and the logo keys) in place of the undivided ones.

// clang-format off
enum : UINT {
    VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3, VK_LMENU = 0xA4, VK_RMENU = 0xA5,
    VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D, VK_NUMPAD0 = 0x60,
};
// clang-format on

/// The side of a modifier key, from the X keysym or the evdev scan code Qt passes along.
enum class KeySide
{
    Unknown,
    Left,
    Right,
};

/// The virtual-key code of a Qt key (with the keypad flag and the modifier's side); 0 for a key
/// that has none.
UINT HookKeyCode(int qtKey, bool keypad, KeySide side);

/// The virtual-key code of a key event, reading the side of a modifier from its native data.
UINT HookKeyCode(const QKeyEvent& event);
