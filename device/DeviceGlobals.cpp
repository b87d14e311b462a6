/*
 * Defines the shared device state once, with its values before any scan or status reply.
 */
#include "device/DeviceGlobals.h"

bool g_DeviceConnected = false;
bool g_FirmwareUpdating = false;
uint16_t g_WiredDeviceVersion = 0;
