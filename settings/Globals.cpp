#include "settings/Globals.h"

std::u16string g_DataFolder;
std::u16string g_ExeFolder;
std::u16string g_WiredInputPath;
std::u16string g_ReceiverInputPath;
std::u16string g_BleInputPath;
uint16_t g_SensorId = 0;
float g_DpiScale = 1.0f;
