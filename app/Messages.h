#pragma once

#include "platform/Types.h"

// The main window's own message numbers and timer ids. Other windows, the tray icon, a second
// program start and the reader threads reach the window under these numbers. The numbers the
// popup lists, the dialogs and the combo buttons send come with their headers, included here.

#include "dialogs/DialogMessages.h"
#include "skin/ComboButton.h"
#include "skin/PopupKind.h"

// clang-format off
enum MainMessage : UINT {
    WM_OPEN_SHORTCUT_DLG            = 1034,
    WM_OPEN_QUICK_LAUNCH_DLG        = 1038,
    WM_TRAY_NOTIFY                  = 1056,
    WM_OPEN_FIRE_KEY_DLG            = 1061,
    WM_OPEN_MACRO_SELECT_DLG        = 1064,
    WM_MACRO_SELECTED               = 1066,
    WM_SHOW_DPI_OSD                 = 1067,
    WM_APPLY_AND_HIDE               = 2046,
    WM_HIDE_MAIN                    = 2048,
    WM_SHOW_EXISTING_INSTANCE       = 2999,
};

// Tray menu commands (WM_COMMAND's low word).
enum TrayCommand : UINT {
    ID_TRAY_SHOW = 2075,
    ID_TRAY_EXIT = 2076,
};

// The main window's timers. Restarting a pending id replaces it; the one-shots kill themselves first.
enum MainTimer : UINT {
    TIMER_COLOR_TOGGLE_FIRST  = 1,   // 1 .. 8: a colour slot's single click, one-shot
    TIMER_COLOR_TOGGLE_LAST   = 8,
    TIMER_LEFT_CLICK_WARNING  = 20,  // 100 ms one-shot
    TIMER_APPLY_SETTINGS      = 30,  // 20 ms one-shot, restarted by every change
    TIMER_HIDE                = 40,  // 100 ms, periodic
    TIMER_OSD                 = 50,  // 300 ms, periodic while the on-screen display is open
    TIMER_PROFILE_ACTION      = 60,  // 100 ms one-shot
    TIMER_SAVE_FILES          = 70,  // 10 s one-shot, restarted by each apply
    TIMER_CONNECTION          = 80,  // one-shot: 2 s at start, 1 s after a scan, 100 ms from the receiver
    TIMER_BATTERY             = 110, // 1 s, periodic
    TIMER_RESCAN              = 120, // 300 ms one-shot
};
// clang-format on

/// The tray icon's id, carried as WM_TRAY_NOTIFY's wParam.
constexpr WPARAM kTrayIconId = 128;
