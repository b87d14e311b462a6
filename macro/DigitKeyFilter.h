#pragma once

#include "platform/Messages.h"

class CWnd;

/// The key rule of the dialogs with number edits: a typed character other than 0-9 and backspace
/// shows the warning (text 175) and still goes on to the edit. Returns TRUE when `msg` was such
/// a character (the caller lets it through all the same).
BOOL WarnOnNonDigit(CWnd* owner, const MSG* msg);
