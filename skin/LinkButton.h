#pragma once

#include "skin/ControlBase.h"

/// A text link (id 3503): grey, white when hovered, yellow when pressed. It tells its owner when the
/// pointer enters (SCE_HOVER) and leaves (SCE_LEAVE), each once per visit.
class CLinkButton : public CControlBase
{
public:
    static constexpr int kId = 3503;

    CLinkButton(HWND owner, CRect rect, const QString& caption, UINT format, BOOL visible, BOOL shown, BOOL disabled);

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;

    ControlState GetState() const { return m_state; }

private:
    UINT m_nFormat;
    bool m_bEntered = false;
    ControlState m_state = STATE_NORMAL;
};
