/*
 * Numbers the popup kinds and the window messages tied to them, and maps a kind to the message
 * that says its popup has closed. The message values lie above WM_USER (1024), the range Windows
 * leaves to a window class for its own use, so they have meaning just between these windows.
 */
#pragma once

#include <cstdint>

/// Which list a popup is; selects the message it sends its opener when it loses activation.
enum PopupKind : int
{
    // The values are written out because the numbering has gaps. An unscoped enum converts to int
    // by itself, so a kind can go straight to PopupClosedMessage.
    PK_ACTION = 0,
    PK_PROFILE_SUB = 1,
    PK_DPI = 2,
    PK_MULTIMEDIA = 3,
    PK_KIND6 = 6,
    PK_PROFILE_LIST = 7,
    PK_POLLING = 8,
    PK_LIGHTING = 9,
    PK_DPI_LOCK = 10,
    PK_WINDOWS = 11,
    PK_OFFICE = 12,
    PK_PROFILE_MENU = 13,
    PK_INSERT_ACTION = 14,
    PK_MACRO_TREE = 15,
};

// Result messages the openers pass to CWndPopup::Create, and the closed-messages of each kind.
// clang-format off
constexpr uint32_t WM_ACTION_SELECTED             = 1027;
// The action pair is two apart, 1027 and 1029, while the other pairs here are one apart. A closed
// message therefore cannot be worked out by adding 1 to the selected one.
constexpr uint32_t WM_ACTION_POPUP_CLOSED         = 1029;
constexpr uint32_t WM_PROFILE_SUBMENU_SELECTED    = 1031;
constexpr uint32_t WM_PROFILE_SUBMENU_CLOSED      = 1032;
constexpr uint32_t WM_DPI_SUBMENU_SELECTED        = 1041;
constexpr uint32_t WM_DPI_SUBMENU_CLOSED          = 1042;
constexpr uint32_t WM_MULTIMEDIA_SUBMENU_SELECTED = 1044;
constexpr uint32_t WM_MULTIMEDIA_SUBMENU_CLOSED   = 1045;
// Kind 6 has a closed message but no result message in this list.
constexpr uint32_t WM_POPUP_KIND6_CLOSED          = 1057;
constexpr uint32_t WM_PROFILE_POPUP_RESULT        = 1125;
constexpr uint32_t WM_PROFILE_POPUP_CLOSED        = 1126;
constexpr uint32_t WM_POLLING_POPUP_RESULT        = 1135;
constexpr uint32_t WM_POLLING_POPUP_CLOSED        = 1136;
constexpr uint32_t WM_LIGHTING_POPUP_RESULT       = 1145;
constexpr uint32_t WM_LIGHTING_POPUP_CLOSED       = 1146;
constexpr uint32_t WM_DPILOCK_SUBMENU_SELECTED    = 1155;
constexpr uint32_t WM_DPILOCK_SUBMENU_CLOSED      = 1156;
constexpr uint32_t WM_WINDOWS_SUBMENU_SELECTED    = 1158;
constexpr uint32_t WM_WINDOWS_SUBMENU_CLOSED      = 1159;
constexpr uint32_t WM_OFFICE_SUBMENU_SELECTED     = 1161;
constexpr uint32_t WM_OFFICE_SUBMENU_CLOSED       = 1162;
constexpr uint32_t WM_PROFILE_MENU_SELECTED       = 1164;
constexpr uint32_t WM_PROFILE_MENU_CLOSED         = 1165;
constexpr uint32_t WM_INSERT_MENU_SELECTED        = 1167;
constexpr uint32_t WM_INSERT_MENU_CLOSED          = 1168;
// The values from 1167 to 1170 follow one another without a gap, so a new message needs a number
// outside that run; two messages with one value could not be told apart by a receiver.
constexpr uint32_t WM_TREE_MENU_SELECTED          = 1169;
constexpr uint32_t WM_TREE_MENU_CLOSED            = 1170;
// clang-format on

/// The closed-message of a popup kind, or 0 for the kinds that send none (4, 5, above 15, negative).
constexpr uint32_t PopupClosedMessage(int kind)
{
    // Kind 8 gives 1136. A new kind needs its own case here, or it falls to the default and counts
    // as sending nothing.
    switch (kind) {
    case PK_ACTION:
        return WM_ACTION_POPUP_CLOSED;
    case PK_PROFILE_SUB:
        return WM_PROFILE_SUBMENU_CLOSED;
    case PK_DPI:
        return WM_DPI_SUBMENU_CLOSED;
    case PK_MULTIMEDIA:
        return WM_MULTIMEDIA_SUBMENU_CLOSED;
    case PK_KIND6:
        return WM_POPUP_KIND6_CLOSED;
    case PK_PROFILE_LIST:
        return WM_PROFILE_POPUP_CLOSED;
    case PK_POLLING:
        return WM_POLLING_POPUP_CLOSED;
    case PK_LIGHTING:
        return WM_LIGHTING_POPUP_CLOSED;
    case PK_DPI_LOCK:
        return WM_DPILOCK_SUBMENU_CLOSED;
    case PK_WINDOWS:
        return WM_WINDOWS_SUBMENU_CLOSED;
    case PK_OFFICE:
        return WM_OFFICE_SUBMENU_CLOSED;
    case PK_PROFILE_MENU:
        return WM_PROFILE_MENU_CLOSED;
    case PK_INSERT_ACTION:
        return WM_INSERT_MENU_CLOSED;
    case PK_MACRO_TREE:
        return WM_TREE_MENU_CLOSED;
    default:
        // 0 is WM_NULL in Windows, so callers should test for it before sending.
        return 0;
    }
}
