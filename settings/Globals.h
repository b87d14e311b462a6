#pragma once

#include <cstdint>
#include <string>

// The program's shared settings state. UI thread only: reader threads hand their reports over
// instead of touching these.

/// Per-user data folder ("…/GamingMouseData20251106C/"), ending in '/'; holds the config/ sub-folder.
extern std::u16string g_DataFolder;
/// The program folder ("…/"), holding skins/ and the default language files.
extern std::u16string g_ExeFolder;
/// Device paths of the input collections found by the last scan; empty when absent.
extern std::u16string g_WiredInputPath;
extern std::u16string g_ReceiverInputPath;
extern std::u16string g_BleInputPath;

/// The 16-bit sensor id from the configuration file or the mouse; selects the DPI tables.
extern uint16_t g_SensorId;

/// The user-interface scale (1.0, 1.5 or 2.0) applied to every design coordinate; set at start-up
/// from the screen size, before the language is loaded.
extern float g_DpiScale;
