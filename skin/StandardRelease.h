#pragma once

#include "skin/ControlBase.h"

/// The standard release of a button-like control: enabled and inside, state
/// hover and SCE_CLICKED is sent under the control's id; outside, state normal
/// and nothing is sent. TRUE when the state changed.
inline BOOL StandardLButtonUp(CControlBase& control, ControlState& state, int x, int y)
{
    if (control.IsDisabled()) {
        return FALSE;
    }
    const ControlState old = state;
    if (control.Contains(x, y)) {
        state = STATE_HOVER;
        control.SendToParent(UINT(control.GetId()), 0, SCE_CLICKED);
    } else {
        state = STATE_NORMAL;
    }
    return state != old;
}
