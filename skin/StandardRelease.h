#pragma once

#include "skin/ControlBase.h"

/// A release-like event of a button-like control (a release, a double click):
/// enabled and inside, state hover and (msg, wParam, event) is sent; outside,
/// state normal and nothing is sent. TRUE when the state changed.
inline BOOL ReleaseNotice(CControlBase& control, ControlState& state, int x, int y, UINT msg, WPARAM wParam,
                          SkinControlEvent event)
{
    if (control.IsDisabled()) {
        return FALSE;
    }
    const ControlState old = state;
    if (control.Contains(x, y)) {
        state = STATE_HOVER;
        control.SendToParent(msg, wParam, event);
    } else {
        state = STATE_NORMAL;
    }
    return state != old;
}

/// The standard release: SCE_CLICKED under the control's id when released
/// inside.
inline BOOL StandardLButtonUp(CControlBase& control, ControlState& state, int x, int y)
{
    return ReleaseNotice(control, state, x, y, UINT(control.GetId()), 0, SCE_CLICKED);
}
