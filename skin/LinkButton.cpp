/*
 * Draws a caption whose colour follows m_state and reports the pointer's visits and clicks to the
 * parent. m_bEntered remembers a visit apart from m_state, because pressing and releasing change
 * the state without a hover or leave notice.
 */
#include "skin/LinkButton.h"

CLinkButton::CLinkButton(HWND owner, CRect rect, const QString& caption, UINT format, BOOL visible, BOOL shown,
                         BOOL disabled)
    : CControlBase(owner, kId, rect, caption, visible, shown, disabled, TRUE), m_nFormat(format)
{}

void CLinkButton::Draw(CDC* dc, CRect)
{
    COLORREF colour = m_state == STATE_NORMAL ? kTextGrey : m_state == STATE_HOVER ? kTextWhite : kTextYellow;
    DrawCaption(dc, m_caption, m_rect, colour, m_nFormat);
}

BOOL CLinkButton::OnMouseMove(UINT, int x, int y)
{
    // No notices go out during a press. If the button is released outside, m_state is already
    // normal, but m_bEntered still holds, so the next move outside sends SCE_LEAVE.
    if (m_disabled || m_state == STATE_PRESSED) {
        return FALSE;
    }
    ControlState old = m_state;
    if (Contains(x, y)) {
        m_state = STATE_HOVER;
        if (!m_bEntered) {
            // Set before the send, so a move handled during that send does not report the entry
            // again.
            m_bEntered = true;
            SendToParent(kId, 0, SCE_HOVER);
        }
    } else {
        m_state = STATE_NORMAL;
        if (m_bEntered) {
            m_bEntered = false;
            SendToParent(kId, 0, SCE_LEAVE);
        }
    }
    return m_state != old ? TRUE : FALSE;
}

BOOL CLinkButton::OnLButtonDown(UINT, int x, int y)
{
    return StandardLButtonDown(m_state, x, y);
}

BOOL CLinkButton::OnLButtonUp(UINT, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    ControlState old = m_state;
    if (Contains(x, y)) {
        m_state = STATE_HOVER;
        SendToParent(kId, 0, SCE_CLICKED);
    } else {
        m_state = STATE_NORMAL;
    }
    return m_state != old ? TRUE : FALSE;
}
