#pragma once

#include "platform/Types.h"

// Window message numbers and their parameter flags. The standard messages sit below 0x400 (WM_USER);
// the program's own messages (1024 and up) and its control ids, which double as message numbers,
// never collide with them.

// clang-format off
enum : UINT {
    WM_NULL          = 0x0000,
    WM_CREATE        = 0x0001,
    WM_DESTROY       = 0x0002,
    WM_MOVE          = 0x0003,
    WM_SIZE          = 0x0005,
    WM_ACTIVATE      = 0x0006,
    WM_SETFOCUS      = 0x0007,
    WM_KILLFOCUS     = 0x0008,
    WM_SETTEXT       = 0x000C,
    WM_PAINT         = 0x000F,
    WM_CLOSE         = 0x0010,
    WM_QUIT          = 0x0012,
    WM_ERASEBKGND    = 0x0014,
    WM_SHOWWINDOW    = 0x0018,
    WM_CANCELMODE    = 0x001F,
    WM_SETFONT       = 0x0030,
    WM_SETICON       = 0x0080,
    WM_NCDESTROY     = 0x0082,
    WM_NCACTIVATE    = 0x0086,
    WM_NCLBUTTONDOWN = 0x00A1,
    WM_KEYDOWN       = 0x0100,
    WM_KEYUP         = 0x0101,
    WM_CHAR          = 0x0102,
    WM_INITDIALOG    = 0x0110,
    WM_COMMAND       = 0x0111,
    WM_TIMER         = 0x0113,
    WM_CTLCOLOREDIT  = 0x0133,
    WM_MOUSEMOVE     = 0x0200,
    WM_LBUTTONDOWN   = 0x0201,
    WM_LBUTTONUP     = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN   = 0x0204,
    WM_RBUTTONUP     = 0x0205,
    WM_MOUSEWHEEL    = 0x020A,
    WM_MOUSEHOVER    = 0x02A1,
    WM_MOUSELEAVE    = 0x02A3,
    WM_USER          = 0x0400,
};

// Mouse message key flags (wParam); Alt is never among them.
enum : UINT { MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_MBUTTON = 0x10 };

// WM_NCACTIVATE / WM_ACTIVATE.
enum : UINT { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

// Hit-test codes (WM_NCLBUTTONDOWN's wParam).
enum : UINT { HTCLIENT = 1, HTCAPTION = 2 };

// TrackMouseEvent.
enum : UINT { TME_HOVER = 0x01, TME_LEAVE = 0x02, TME_CANCEL = 0x80000000u };

// ShowWindow.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOWNOACTIVATE = 4,
             SW_SHOW = 5, SW_MINIMIZE = 6, SW_SHOWNA = 8, SW_RESTORE = 9 };

// SetWindowPos flags and z-order handles.
enum : UINT { SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOACTIVATE = 0x0010,
              SWP_SHOWWINDOW = 0x0040, SWP_HIDEWINDOW = 0x0080 };
inline const HWND HWND_TOP = reinterpret_cast<HWND>(0);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// Dialog results.
enum : int { IDOK = 1, IDCANCEL = 2 };

// Edit notifications (WM_COMMAND's high word).
enum : UINT { EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300 };

// Virtual-key codes the windows react to.
enum : UINT {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
    VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
    VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_F1 = 0x70,
};
// clang-format on

/// The message a key filter sees before the focused window does.
struct MSG
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

/// Client coordinates packed as two signed 16-bit halves (negative while the mouse is captured).
constexpr LPARAM MAKELPARAM(int lo, int hi)
{
    return LPARAM(uint32_t(uint16_t(lo)) | (uint32_t(uint16_t(hi)) << 16));
}
constexpr WPARAM MAKEWPARAM(int lo, int hi)
{
    return WPARAM(uint32_t(uint16_t(lo)) | (uint32_t(uint16_t(hi)) << 16));
}
constexpr int GET_X_LPARAM(LPARAM l)
{
    return int(int16_t(uint16_t(l & 0xFFFF)));
}
constexpr int GET_Y_LPARAM(LPARAM l)
{
    return int(int16_t(uint16_t((l >> 16) & 0xFFFF)));
}
constexpr int LOWORD(uintptr_t v)
{
    return int(v & 0xFFFF);
}
constexpr int HIWORD(uintptr_t v)
{
    return int((v >> 16) & 0xFFFF);
}
