/*
 * Paints a stretched picture with a caption over it and reports a click when the mouse button is
 * released inside. The mouse handlers move m_state between normal, hover and pressed, and Draw
 * picks picture and text colour from it.
 */
#include "skin/ImageButton.h"

CImageButton::CImageButton(HWND owner, int id, CRect rect, const QString& caption, UINT format, BOOL visible,
                           BOOL shown, BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE), m_nFormat(format)
{}

BOOL CImageButton::LoadNormalImage(const QString& path)
{
    return LoadSkinImage(path, m_pNormal, &m_nFrameWidth, &m_nFrameHeight);
}

BOOL CImageButton::LoadHoverImage(const QString& path)
{
    return LoadSkinImage(path, m_pHover, &m_nFrameWidth, &m_nFrameHeight);
}

// The margins are used as given, without g_DpiScale, so they must be in the units of m_rect. They
// narrow the caption and leave the picture alone: a rectangle from 100 to 200 with margins 10 and
// 5 puts the text in 110 to 195.
void CImageButton::SetTextMargin(int left, int right)
{
    m_nMarginLeft = left;
    m_nMarginRight = right;
}

void CImageButton::Draw(CDC* dc, CRect)
{
    // Without a normal image nothing is painted, not even the caption.
    if (!m_pNormal) {
        return;
    }
    const Gdiplus::Image* image = m_state == STATE_NORMAL ? m_pNormal.get() : m_pHover.get();
    COLORREF colour = m_state == STATE_NORMAL ? kTextGrey : m_state == STATE_HOVER ? kTextWhite : kTextYellow;
    DrawStretched(dc, image, m_rect);
    CRect textRect = m_rect;
    textRect.DeflateRect(m_nMarginLeft, 0, m_nMarginRight, 0);
    DrawCaption(dc, m_caption, textRect, colour, m_nFormat);
}

BOOL CImageButton::OnMouseMove(UINT, int x, int y)
{
    BOOL changed = StandardMouseMove(m_state, x, y);
    // Tested after StandardMouseMove, so it sees the updated state. The notice goes out even when
    // the look, and so the return value, has not changed.
    if (m_id == 3502 && !m_disabled && m_state != STATE_PRESSED && Contains(x, y)) {
        SendToParent(3502, 0, SCE_HOVER_MOVE);
    }
    return changed;
}

BOOL CImageButton::OnLButtonDown(UINT, int x, int y)
{
    return StandardLButtonDown(m_state, x, y);
}

BOOL CImageButton::OnLButtonUp(UINT, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    ControlState old = m_state;
    if (Contains(x, y)) {
        m_state = STATE_HOVER;
        // The id is repeated in wParam, where CLinkButton sends 0.
        SendToParent(UINT(m_id), WPARAM(m_id), SCE_CLICKED);
    } else {
        m_state = STATE_NORMAL;
    }
    return m_state != old ? TRUE : FALSE;
}

void CImageButton::ReleaseImages()
{
    m_pNormal.reset();
    m_pHover.reset();
}
