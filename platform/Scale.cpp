#include "platform/Scale.h"

float g_ScreenDpiFactor = 1.0f;
