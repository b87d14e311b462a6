/*
 * Paints one solid colour rectangle and handles the mouse over the whole control, which may be
 * larger. Draw ignores the hover and press state, so those change nothing visible.
 */
#include "skin/ColorSelectButton.h"

#include "skin/StandardRelease.h"

CColorSelectButton::CColorSelectButton(HWND owner, int id, CRect rect, CRect swatch, QString caption, BOOL visible,
                                       BOOL shown, BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE), m_swatch(swatch)
{}

void CColorSelectButton::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    // The swatch is stored apart from m_rect, so SetRect does not move it.
    dc->FillSolidRect(m_swatch, m_color);
}

BOOL CColorSelectButton::OnMouseMove(UINT /*flags*/, int x, int y)
{
    return StandardMouseMove(m_state, x, y);
}

BOOL CColorSelectButton::OnLButtonDown(UINT /*flags*/, int x, int y)
{
    return StandardLButtonDown(m_state, x, y);
}

BOOL CColorSelectButton::OnLButtonUp(UINT /*flags*/, int x, int y)
{
    return StandardLButtonUp(*this, m_state, x, y);
}
