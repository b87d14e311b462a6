#pragma once

#include "skin/DlgBase.h"
#include "skin/StaticText.h"

// The pieces the small 319 x 102 editors and name prompts share.

/// Close (2004), OK (2010, text 4) and Cancel (2011, text 5), appended to `group` in that order.
void CreateEditorButtons(HWND owner, ControlGroup& group, float ox, float oy);

/// A typed or pasted name as it may be stored: without line breaks or other control characters.
QString CleanName(const QString& text);
