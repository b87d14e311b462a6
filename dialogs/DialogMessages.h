#pragma once

#include <cstdint>

// Messages the popup lists and dialogs send their opener, beyond the result and closed-messages
// of skin/PopupKind.h. Only the .cpp files and the tests include this, so an opener with its own
// list of the same numbers can include the class headers.
// clang-format off
constexpr uint32_t WM_KEYHOOK_EVENT            = 1025;
constexpr uint32_t WM_OPEN_PROFILE_SUBMENU     = 1030;
constexpr uint32_t WM_POPUPS_TO_FRONT          = 1033;
constexpr uint32_t WM_REQUEST_SHORTCUT         = 1035;
constexpr uint32_t WM_SHORTCUT_SELECTED        = 1036;
constexpr uint32_t WM_REQUEST_QUICK_LAUNCH     = 1037;
constexpr uint32_t WM_QUICK_LAUNCH_SELECTED    = 1039;
constexpr uint32_t WM_OPEN_DPI_SUBMENU         = 1040;
constexpr uint32_t WM_OPEN_MULTIMEDIA_SUBMENU  = 1043;
constexpr uint32_t WM_REQUEST_FIRE_KEY         = 1062;
constexpr uint32_t WM_FIRE_KEY_SELECTED        = 1063;
constexpr uint32_t WM_REQUEST_MACRO            = 1065;
constexpr uint32_t WM_OPEN_DPILOCK_SUBMENU     = 1154;
constexpr uint32_t WM_OPEN_WINDOWS_SUBMENU     = 1157;
constexpr uint32_t WM_OPEN_OFFICE_SUBMENU      = 1160;
constexpr uint32_t WM_START_PAIRING            = 1174;
// clang-format on
