#pragma once

#include "skin/StaticText.h"

/// The id of the title in dialogs whose other controls have the usual title id (2012) for themselves.
constexpr int IDC_SKIN_TITLE = 2003;

/// The title band at the top of every secondary dialog's frame art, in design units.
constexpr float kDialogTitleBand = 24;

/// The title of a secondary dialog, in the one style they all share: white, the UI face at 18
/// units, on one line in the frame's title band, from 24 units in to 30 units short of the right
/// edge, so it never meets the close button. `width` is the dialog's design width; (originX,
/// originY) the client area's top-left.
CStaticText* MakeDialogTitle(HWND owner, int id, float originX, float originY, float width, const QString& text);
