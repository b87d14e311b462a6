#pragma once

#include <array>

// The main window's control ids. A control notifies the window under its own id as the message
// number (combo buttons under their notify message), so these are also its message vocabulary.

// clang-format off
enum MainControlId : int {
    // Frame: title bar, left column, bottom row.
    IDC_EXIT                = 2001,
    IDC_HIDE                = 2002,
    IDC_KEY_COMBO_FIRST     = 2013, // 2013 .. 2021: the nine button-function combos, keys 0 .. 8
    IDC_KEY_COMBO_LAST      = 2021,
    IDC_FACTORY_RESET       = 2045,
    IDC_APPLY               = 2047,
    IDC_PROFILE_TAB_FIRST   = 2049, // 2049 .. 2053: the profile tabs (hidden)
    IDC_PROFILE_TAB_LAST    = 2053,
    IDC_MACRO_MANAGER       = 2062,
    IDC_EDIT_PROFILE        = 2068,
    IDC_EXPORT_PROFILE      = 2069,
    IDC_IMPORT_PROFILE      = 2070,
    IDC_ADD_PROFILE         = 2071,
    IDC_SECTION_BATTERY     = 3007,
    IDC_SECTION_KEYS        = 3008,
    IDC_SECTION_PROFILE     = 3009,
    IDC_SECTION_POWER       = 3010,
    IDC_VERSION_TEXT        = 3021,
    IDC_STATUS_TEXT         = 3024,
    IDC_PROFILE_COMBO       = 3100,
    IDC_STATIC_IMAGE        = 3400, // thirteen pictures share it
    IDC_BATTERY_DOT         = 3401, // three legend dots share it
    IDC_STATIC_LABEL        = 3402, // four legend texts share it
    IDC_BATTERY_TEXT        = 3405,
    IDC_BATTERY             = 3406,
    IDC_POWER_DOWN_TEXT     = 3407,
    IDC_STATUS_BLE          = 3408,
    IDC_STATUS_WIRED        = 3409,
    IDC_STATUS_RECEIVER     = 3410,
    IDC_POWER_DIAL          = 3500,
    IDC_MOVE_LIGHTING_CHECK = 3501,
    IDC_PROFILE_BUTTON      = 3502,
    IDC_WEB_LINK            = 3503,
    IDC_MOTION_WAKEUP_CHECK = 3504,
    IDC_POWER_DOWN_SLIDER   = 3533,
    IDC_POWER_DOWN_BAR      = 3534,
    IDC_RGB_OFF_SLIDER      = 3535,
    IDC_RGB_OFF_BAR         = 3536,
    IDC_RGB_OFF_TEXT        = 3537,
    IDC_MOVE_LIGHTING_TEXT  = 3538,

    // Panel headers (check buttons of the frame); a header's panel is the group after it.
    IDC_HEADER_DPI          = 3001,
    IDC_HEADER_LIGHTING     = 3002,
    IDC_HEADER_POINTER      = 3003,
    IDC_HEADER_POLLING      = 3004,
    IDC_HEADER_LIFT_OFF     = 3011,
    IDC_HEADER_DEBOUNCE     = 3012,
    IDC_HEADER_PAIRING      = 3013,
    IDC_HEADER_SENSOR       = 3014,
    IDC_HEADER_FIRMWARE     = 3015,

    // DPI panel: eight columns k = 0 .. 7.
    IDC_DPI_CHECK_FIRST     = 3260,
    IDC_DPI_COLOUR_FIRST    = 3270,
    IDC_DPI_SLIDER_FIRST    = 3280,
    IDC_DPI_VALUE_FIRST     = 3290,
    IDC_DPI_BAR_FIRST       = 3300,

    // Lighting panel.
    IDC_LIGHTING_COMBO      = 3120,
    IDC_LIGHTING_COLOUR_LABEL = 3161,
    IDC_BRIGHTNESS_LABEL    = 3162,
    IDC_SPEED_LABEL         = 3163,
    IDC_DIRECTION_LABEL     = 3164,
    IDC_LIGHTING_COLOUR_FIRST = 3180, // 3180 .. 3187
    IDC_SPEED_BAR           = 3190,
    IDC_BRIGHTNESS_BAR      = 3191,
    IDC_SPEED_SLIDER        = 3200,
    IDC_SPEED_TEXT          = 3210,
    IDC_BRIGHTNESS_SLIDER   = 3220,
    IDC_BRIGHTNESS_TEXT     = 3230,
    IDC_DIRECTION_UP        = 3240,
    IDC_DIRECTION_DOWN      = 3250,

    // Windows pointer panel (all hidden but 3330).
    IDC_SCROLL_LINES        = 2009,
    IDC_SCROLL_PAGE         = 2010,
    IDC_ACCELERATION_CHECK  = 2030,
    IDC_SCROLL_SPEED_SLIDER = 2041,
    IDC_TILT_SPEED_SLIDER   = 2042, // no such control is created
    IDC_POINTER_SPEED_SLIDER = 2043,
    IDC_DOUBLE_CLICK_SLIDER = 2044,
    IDC_POINTER_SPEED_TEXT  = 3130,
    IDC_SCROLL_SPEED_TEXT   = 3131,
    IDC_DOUBLE_CLICK_TEXT   = 3132,
    IDC_SYSTEM_MOUSE_SETTINGS = 3330,

    // Polling rate panel.
    IDC_POLLING_RATE_FIRST  = 3030, // 3030 .. 3033: 125, 250, 500, 1000 Hz
    IDC_POLLING_RATE7_FIRST = 3034, // 3034 .. 3040: the seven-rate radios (hidden)
    IDC_POLLING_COMBO       = 3110,
    IDC_POLLING_CAPTION_FIRST = 3142, // 3142 .. 3145: one caption per rate button
    IDC_POLLING_CAPTION7_FIRST = 3146, // 3146 .. 3152 (hidden)

    // Lift-off, debounce, pairing, sensor options, firmware.
    IDC_LIFT_OFF_1          = 3510,
    IDC_LIFT_OFF_2          = 3511,
    IDC_DEBOUNCE_SLIDER     = 3530,
    IDC_DEBOUNCE_BAR        = 3531,
    IDC_DEBOUNCE_TEXT       = 3532,
    IDC_PAIRING             = 2054,
    IDC_FIRMWARE_UPDATE     = 2055,
    IDC_ANGLE_SNAP_CHECK    = 3540,
    IDC_MOTION_SYNC_CHECK   = 3541,
    IDC_RIPPLE_CHECK        = 3542,
};

// clang-format on

/// The control groups of the main window: the frame, then one per panel.
enum ControlGroupIndex : int
{
    kGroupFrame = 0,
    kGroupDpi = 1,
    kGroupLighting = 2,
    kGroupPointer = 3,
    kGroupPolling = 4,
    kGroupLiftOff = 5,
    kGroupDebounce = 6,
    kGroupPairing = 7,
    kGroupSensor = 8,
    kGroupFirmware = 9,
};

/// The panel header of group g (1 .. 9) at index g - 1.
constexpr std::array<int, 9> kPanelHeaderIds = {IDC_HEADER_DPI,     IDC_HEADER_LIGHTING, IDC_HEADER_POINTER,
                                                IDC_HEADER_POLLING, IDC_HEADER_LIFT_OFF, IDC_HEADER_DEBOUNCE,
                                                IDC_HEADER_PAIRING, IDC_HEADER_SENSOR,   IDC_HEADER_FIRMWARE};

/// The group a header opens, or -1 for an id that is no header.
constexpr int PanelGroupOfHeader(int headerId)
{
    for (int i = 0; i < int(kPanelHeaderIds.size()); ++i) {
        if (kPanelHeaderIds[i] == headerId) {
            return i + 1;
        }
    }
    return -1;
}

/// The slot order of g_PanelHeaders.
constexpr std::array<int, 9> kPanelHeaderSlotIds = {IDC_HEADER_FIRMWARE, IDC_HEADER_SENSOR,   IDC_HEADER_PAIRING,
                                                    IDC_HEADER_DEBOUNCE, IDC_HEADER_LIFT_OFF, IDC_HEADER_POLLING,
                                                    IDC_HEADER_POINTER,  IDC_HEADER_LIGHTING, IDC_HEADER_DPI};

/// The main window's design size; every design coordinate is scaled by g_DpiScale.
constexpr int kMainDesignWidth = 1127;
constexpr int kMainDesignHeight = 740;
