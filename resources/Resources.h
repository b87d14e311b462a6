#pragma once

/// Registers the program's Qt resources (":/res/..."): the icon in several sizes (ICON/128.png is
/// 256 px, ICON/128-<n>.png n px), the bitmaps BITMAP/364.bmp and BITMAP/287.bmp and the scroll
/// arrow strips PNG/187.png and PNG/188.png. Safe to call more than once.
void InitQuellixResources();
