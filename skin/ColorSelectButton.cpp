#include "skin/ColorSelectButton.h"

CColorSelectButton::CColorSelectButton(HWND owner, int id, CRect rect, CRect swatch, QString caption, BOOL visible,
                                       BOOL shown, BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE), m_swatch(swatch)
{}

void CColorSelectButton::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    dc->FillSolidRect(m_swatch, m_color);
}

BOOL CColorSelectButton::OnMouseMove(UINT /*flags*/, int x, int y)
{
    if (m_disabled || m_state == STATE_PRESSED) {
        return FALSE;
    }
    const ControlState old = m_state;
    m_state = m_rect.PtInRect({x, y}) ? STATE_HOVER : STATE_NORMAL;
    return m_state != old;
}

BOOL CColorSelectButton::OnLButtonDown(UINT /*flags*/, int x, int y)
{
    if (m_disabled || !m_rect.PtInRect({x, y})) {
        return FALSE;
    }
    const ControlState old = m_state;
    m_state = STATE_PRESSED;
    SendToParent(m_id, 0, SCE_PRESSED);
    return m_state != old;
}

BOOL CColorSelectButton::OnLButtonUp(UINT /*flags*/, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    const ControlState old = m_state;
    if (m_rect.PtInRect({x, y})) {
        m_state = STATE_HOVER;
        SendToParent(m_id, 0, SCE_CLICKED);
    } else {
        m_state = STATE_NORMAL;
    }
    return m_state != old;
}
