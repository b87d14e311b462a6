#pragma once

#include <array>
#include <cstdint>
#include <string>

// Fixed key and word tables shared by the key dialogs, the macro editor and the macro upload.
// Key codes are the Windows virtual-key codes the program stores, plus its own codes 0xE0-0xE7 for
// mouse actions in macros.

/// Mouse codes of macro actions.
constexpr uint8_t kVkMouseLeft = 0xE0;
constexpr uint8_t kVkMouseRight = 0xE1;
constexpr uint8_t kVkMouseMiddle = 0xE2;
constexpr uint8_t kVkMouseButton4 = 0xE3;
constexpr uint8_t kVkMouseButton5 = 0xE4;
constexpr uint8_t kVkMouseMoveX = 0xE5;
constexpr uint8_t kVkMouseMoveY = 0xE6;
constexpr uint8_t kVkMouseWheel = 0xE7;

/// Display name of each key code; "Undefined" for codes without a key, 0 included.
extern const std::array<std::u16string, 256> g_VirtualKeyNames;

/// HID keyboard usage the mouse receives for each key code; 0 = none. The mouse codes 0xE0-0xE7
/// map to 0xF0-0xF7, which the macro encoder sends as mouse buttons, moves and wheel.
extern const std::array<uint8_t, 256> VkToHidUsage;

/// Polling rates by index 0..6: "125Hz" .. "8000Hz".
extern const std::array<std::u16string, 7> g_PollingRateNames;
/// DPI-lock list items 1..11 at indices 0..10: "200" .. "1200".
extern const std::array<std::u16string, 11> g_DpiLockValueNames;
/// Brightness steps 0..3: "25%" .. "100%".
extern const std::array<std::u16string, 4> g_PercentNames;
