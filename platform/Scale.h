#pragma once

#include "platform/Types.h"
#include "settings/Globals.h"

// Design units to pixels. Every coordinate is scaled on its own, in single precision, and truncated
// toward zero: int((origin + v) * g_DpiScale).

/// The screen's logical dots per inch divided by 96; 1.0 until the main window measures it.
extern float g_ScreenDpiFactor;

/// One design length in pixels at the current scale.
inline int Sc(float v)
{
    return int(v * g_DpiScale);
}

/// One design coordinate relative to an origin, in pixels.
inline int ScaleCoord(float origin, float v)
{
    return int((origin + v) * g_DpiScale);
}

/// A design rectangle (left, top, right, bottom) relative to an origin, in pixels.
inline CRect DesignRect(float originX, float originY, float left, float top, float right, float bottom)
{
    return {ScaleCoord(originX, left), ScaleCoord(originY, top), ScaleCoord(originX, right),
            ScaleCoord(originY, bottom)};
}

/// A design rectangle relative to the client area's top-left.
inline CRect DesignRect(float left, float top, float right, float bottom)
{
    return DesignRect(0.0f, 0.0f, left, top, right, bottom);
}
