#pragma once

#include <cstdint>

// Device state the windows read as well as the device link. UI thread only.

/// The mouse answers through its link (status query, receiver events); read by the apply step,
/// the tray and the pairing dialog.
extern bool g_DeviceConnected;
/// Set by the firmware update before it restarts the mouse: the removal that follows does not
/// end the program. Cleared by the next removal.
extern bool g_FirmwareUpdating;
/// The version number of the wired command collection found by the last scan.
extern uint16_t g_WiredDeviceVersion;
