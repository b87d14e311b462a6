#include "macro/HookKeyCode.h"

#include "platform/Messages.h"

#include <QKeyEvent>

namespace {

// X keysyms of the right-hand modifiers, and the evdev key codes (scan code + 8) X passes along.
constexpr quint32 kKeysymShiftR = 0xFFE2;
constexpr quint32 kKeysymControlR = 0xFFE4;
constexpr quint32 kKeysymAltR = 0xFFEA;
constexpr quint32 kKeysymSuperR = 0xFFEC;
constexpr quint32 kKeysymShiftL = 0xFFE1;
constexpr quint32 kKeysymControlL = 0xFFE3;
constexpr quint32 kKeysymAltL = 0xFFE9;
constexpr quint32 kKeysymSuperL = 0xFFEB;
constexpr quint32 kScanShiftR = 62;
constexpr quint32 kScanControlR = 105;
constexpr quint32 kScanAltR = 108;
constexpr quint32 kScanSuperR = 134;

KeySide SideOf(const QKeyEvent& event)
{
    switch (event.nativeVirtualKey()) {
    case kKeysymShiftL:
    case kKeysymControlL:
    case kKeysymAltL:
    case kKeysymSuperL:
        return KeySide::Left;
    case kKeysymShiftR:
    case kKeysymControlR:
    case kKeysymAltR:
    case kKeysymSuperR:
        return KeySide::Right;
    default:
        break;
    }
    switch (event.nativeScanCode()) {
    case kScanShiftR:
    case kScanControlR:
    case kScanAltR:
    case kScanSuperR:
        return KeySide::Right;
    default:
        return KeySide::Unknown;
    }
}

// The unshifted key of a US keyboard's shifted symbol, so Shift+1 still reports the "1" key.
int UnshiftedKey(int key)
{
    switch (key) {
    case Qt::Key_Exclam:
        return Qt::Key_1;
    case Qt::Key_At:
        return Qt::Key_2;
    case Qt::Key_NumberSign:
        return Qt::Key_3;
    case Qt::Key_Dollar:
        return Qt::Key_4;
    case Qt::Key_Percent:
        return Qt::Key_5;
    case Qt::Key_AsciiCircum:
        return Qt::Key_6;
    case Qt::Key_Ampersand:
        return Qt::Key_7;
    case Qt::Key_Asterisk:
        return Qt::Key_8;
    case Qt::Key_ParenLeft:
        return Qt::Key_9;
    case Qt::Key_ParenRight:
        return Qt::Key_0;
    default:
        return key;
    }
}

UINT KeypadCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return VK_NUMPAD0 + UINT(key - Qt::Key_0);
    }
    switch (key) {
    case Qt::Key_Asterisk:
        return 0x6A;
    case Qt::Key_Plus:
        return 0x6B;
    case Qt::Key_Minus:
        return 0x6D;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 0x6E;
    case Qt::Key_Slash:
        return 0x6F;
    default:
        return 0;
    }
}

UINT ModifierCode(int key, KeySide side)
{
    const bool right = side == KeySide::Right;
    switch (key) {
    case Qt::Key_Shift:
        return right ? VK_RSHIFT : VK_LSHIFT;
    case Qt::Key_Control:
        return right ? VK_RCONTROL : VK_LCONTROL;
    case Qt::Key_Alt:
        return right ? VK_RMENU : VK_LMENU;
    case Qt::Key_AltGr:
        return VK_RMENU;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return right ? VK_RWIN : VK_LWIN;
    case Qt::Key_Super_R:
        return VK_RWIN;
    default:
        return 0;
    }
}

UINT OtherCode(int key)
{
    // clang-format off
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Print: return 0x2C;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    case Qt::Key_VolumeMute: return 0xAD;
    case Qt::Key_VolumeDown: return 0xAE;
    case Qt::Key_VolumeUp: return 0xAF;
    case Qt::Key_MediaNext: return 0xB0;
    case Qt::Key_MediaPrevious: return 0xB1;
    case Qt::Key_MediaStop: return 0xB2;
    case Qt::Key_MediaPlay: case Qt::Key_MediaTogglePlayPause: return 0xB3;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal: case Qt::Key_Plus: return 0xBB;
    case Qt::Key_Comma: case Qt::Key_Less: return 0xBC;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Period: case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash: case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 0xDE;
    default: return 0;
    }
    // clang-format on
}

} // namespace

UINT HookKeyCode(int qtKey, bool keypad, KeySide side)
{
    if (const UINT modifier = ModifierCode(qtKey, side)) {
        return modifier;
    }
    if (keypad) {
        if (const UINT code = KeypadCode(qtKey)) {
            return code;
        }
    }
    const int key = UnshiftedKey(qtKey);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return UINT('A' + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return UINT('0' + (key - Qt::Key_0));
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VK_F1 + UINT(key - Qt::Key_F1);
    }
    return OtherCode(key);
}

UINT HookKeyCode(const QKeyEvent& event)
{
    return HookKeyCode(event.key(), event.modifiers().testFlag(Qt::KeypadModifier), SideOf(event));
}
