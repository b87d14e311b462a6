/*
 * Runs a two-state button: a release inside flips the checked flag and tells the owner, and Draw
 * takes image, text and text colour from one frame index. Hover and press use the base class's
 * standard steps; the release is handled here because it has to flip the flag.
 */
#include "skin/CheckButton.h"

CCheckButton::CCheckButton(HWND owner, int id, CRect rect, const QString& caption, UINT format, BOOL visible,
                           BOOL shown, BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE), m_nFormat(format)
{}

BOOL CCheckButton::LoadNormalImage(const QString& path)
{
    return LoadSkinImage(path, m_pImages[0], &m_nFrameWidth, &m_nFrameHeight);
}

BOOL CCheckButton::LoadHoverImage(const QString& path)
{
    return LoadSkinImage(path, m_pImages[1], &m_nFrameWidth, &m_nFrameHeight);
}

BOOL CCheckButton::LoadDownImage(const QString& path)
{
    return LoadSkinImage(path, m_pImages[2], &m_nFrameWidth, &m_nFrameHeight);
}

void CCheckButton::SetTexts(const QString& unchecked, const QString& checked)
{
    m_strUnchecked = unchecked;
    m_strChecked = checked;
}

void CCheckButton::SetCheckedTextWhite()
{
    // Slot 2 serves the pressed look as well as the checked one, so an unchecked box also turns
    // white while held down.
    m_crText[2] = kTextWhite;
}

void CCheckButton::SetTextMargin(int left, int right)
{
    m_nMarginLeft = left;
    m_nMarginRight = right;
}

void CCheckButton::SetCheck(BOOL checked)
{
    m_bChecked = checked;
}

void CCheckButton::Draw(CDC* dc, CRect)
{
    // The normal image gates the whole drawing, text included. A missing hover or down image loses
    // just the picture.
    if (!m_pImages[0]) {
        return;
    }
    const int frame = FrameIndex();
    DrawStretched(dc, m_pImages[frame].get(), m_rect);
    // Frame 2 also means pressed, so an unchecked box shows its checked text from the press on,
    // before the flag flips.
    const QString& text = frame == 2 ? m_strChecked : m_strUnchecked;
    if (!text.isEmpty()) {
        m_caption = text; // a plain store: SetText would invalidate on every paint
    }
    CRect textRect = m_rect;
    textRect.DeflateRect(m_nMarginLeft, 0, m_nMarginRight, 0);
    DrawCaption(dc, m_caption, textRect, m_crText[frame], m_nFormat);
}

BOOL CCheckButton::OnMouseMove(UINT, int x, int y)
{
    return StandardMouseMove(m_state, x, y);
}

BOOL CCheckButton::OnLButtonDown(UINT, int x, int y)
{
    return StandardLButtonDown(m_state, x, y);
}

BOOL CCheckButton::OnLButtonUp(UINT, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    ControlState old = m_state;
    if (Contains(x, y)) {
        m_state = STATE_HOVER;
        // The flip comes before the notice because the owner reads IsChecked inside its handler.
        // Nothing is written after the notice, so a SetCheck made there stays in force.
        m_bChecked = !m_bChecked;
        SendToParent(UINT(m_id), 0, SCE_CLICKED);
        return TRUE; // the look follows the checked flag too
    }
    // A release outside drops the press and leaves the checked flag alone.
    m_state = STATE_NORMAL;
    return m_state != old ? TRUE : FALSE;
}

void CCheckButton::ReleaseImages()
{
    for (SkinImage& image : m_pImages) {
        image.reset();
    }
}
