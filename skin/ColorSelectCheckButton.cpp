/*
 * Paints a framed colour swatch and handles clicks and double clicks on it. Nothing here writes
 * the selected flag: the owner sets it, and the next Draw shows the matching frame. Hover and
 * press are tracked but do not affect the look.
 */
#include "skin/ColorSelectCheckButton.h"

#include "platform/Scale.h"
#include "skin/StandardRelease.h"

CColorSelectCheckButton::CColorSelectCheckButton(HWND owner, int id, CRect rect, CRect swatch, QString caption,
                                                 BOOL visible, BOOL shown, BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE), m_swatch(swatch)
{}

BOOL CColorSelectCheckButton::LoadNormalImage(const QString& path)
{
    return LoadSkinImage(path, m_normalImage, &m_frameWidth, &m_frameHeight);
}

BOOL CColorSelectCheckButton::LoadSelectedImage(const QString& path)
{
    return LoadSkinImage(path, m_selectedImage, &m_frameWidth, &m_frameHeight);
}

void CColorSelectCheckButton::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    // Only the value 1 selects; other values give the normal frame. Without a frame image the
    // swatch is still painted.
    const Gdiplus::Image* image = m_selected == 1 ? m_selectedImage.get() : m_normalImage.get();
    if (image) {
        DrawStretched(dc, image, m_rect);
    }
    const int inset = Sc(3);
    // Recomputed on every paint, so it follows SetRect and replaces the constructor's swatch at
    // the first one. With an inset of 3, a control from 10 to 40 gets a swatch from 13 to 37.
    m_swatch = {m_rect.left + inset, m_rect.top + inset, m_rect.right - inset, m_rect.bottom - inset};
    dc->FillSolidRect(m_swatch, m_color);
}

BOOL CColorSelectCheckButton::OnMouseMove(UINT /*flags*/, int x, int y)
{
    return StandardMouseMove(m_state, x, y);
}

BOOL CColorSelectCheckButton::OnLButtonDown(UINT /*flags*/, int x, int y)
{
    return StandardLButtonDown(m_state, x, y);
}

BOOL CColorSelectCheckButton::OnLButtonUp(UINT /*flags*/, int x, int y)
{
    return StandardLButtonUp(*this, m_state, x, y);
}

BOOL CColorSelectCheckButton::OnLButtonDblClk(UINT /*flags*/, int x, int y)
{
    return ReleaseNotice(*this, m_state, x, y, UINT(m_id), 0, SCE_DBLCLK);
}

void CColorSelectCheckButton::ReleaseImages()
{
    m_normalImage.reset();
    m_selectedImage.reset();
}
