#pragma once

#include "platform/Types.h"

// The main window's own message numbers and timer ids. Other windows, the tray icon, a second
// program start and the reader threads reach the window under these numbers.

// clang-format off
enum MainMessage : UINT {
    WM_ACTION_SELECTED              = 1027,
    WM_KEY_COMBO_NOTIFY             = 1028,
    WM_ACTION_POPUP_CLOSED          = 1029,
    WM_OPEN_PROFILE_SUBMENU         = 1030,
    WM_PROFILE_SUBMENU_SELECTED     = 1031,
    WM_PROFILE_SUBMENU_CLOSED       = 1032,
    WM_POPUPS_TO_FRONT              = 1033,
    WM_OPEN_SHORTCUT_DLG            = 1034,
    WM_REQUEST_SHORTCUT             = 1035,
    WM_SHORTCUT_SELECTED            = 1036,
    WM_REQUEST_QUICK_LAUNCH         = 1037,
    WM_OPEN_QUICK_LAUNCH_DLG        = 1038,
    WM_QUICK_LAUNCH_SELECTED        = 1039,
    WM_OPEN_DPI_SUBMENU             = 1040,
    WM_DPI_SUBMENU_SELECTED         = 1041,
    WM_DPI_SUBMENU_CLOSED           = 1042,
    WM_OPEN_MULTIMEDIA_SUBMENU      = 1043,
    WM_MULTIMEDIA_SUBMENU_SELECTED  = 1044,
    WM_MULTIMEDIA_SUBMENU_CLOSED    = 1045,
    WM_TRAY_NOTIFY                  = 1056,
    WM_POPUP_KIND6_CLOSED           = 1057,
    WM_OPEN_FIRE_KEY_DLG            = 1061,
    WM_REQUEST_FIRE_KEY             = 1062,
    WM_FIRE_KEY_SELECTED            = 1063,
    WM_OPEN_MACRO_SELECT_DLG        = 1064,
    WM_REQUEST_MACRO                = 1065,
    WM_MACRO_SELECTED               = 1066,
    WM_SHOW_DPI_OSD                 = 1067,
    WM_PROFILE_COMBO_NOTIFY         = 1124,
    WM_PROFILE_POPUP_RESULT         = 1125,
    WM_PROFILE_POPUP_CLOSED         = 1126,
    WM_POLLING_COMBO_NOTIFY         = 1134,
    WM_POLLING_POPUP_RESULT         = 1135,
    WM_POLLING_POPUP_CLOSED         = 1136,
    WM_LIGHTING_COMBO_NOTIFY        = 1144,
    WM_LIGHTING_POPUP_RESULT        = 1145,
    WM_LIGHTING_POPUP_CLOSED        = 1146,
    WM_OPEN_DPILOCK_SUBMENU         = 1154,
    WM_DPILOCK_SUBMENU_SELECTED     = 1155,
    WM_DPILOCK_SUBMENU_CLOSED       = 1156,
    WM_OPEN_WINDOWS_SUBMENU         = 1157,
    WM_WINDOWS_SUBMENU_SELECTED     = 1158,
    WM_WINDOWS_SUBMENU_CLOSED       = 1159,
    WM_OPEN_OFFICE_SUBMENU          = 1160,
    WM_OFFICE_SUBMENU_SELECTED      = 1161,
    WM_OFFICE_SUBMENU_CLOSED        = 1162,
    WM_PROFILE_MENU_SELECTED        = 1164,
    WM_PROFILE_MENU_CLOSED          = 1165,
    WM_START_PAIRING                = 1174,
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
    TIMER_COLOR_TOGGLE_FIRST  = 1,   // 1 .. 8; nothing starts them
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
