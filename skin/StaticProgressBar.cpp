/*
 * Draws the back image and over it a left slice of the fill image, cut in image pixels and then
 * scaled to the screen.
 */
#include "skin/StaticProgressBar.h"

#include "platform/Scale.h"

CStaticProgressBar::CStaticProgressBar(HWND owner, CRect rect, const QString& caption, BOOL visible, BOOL shown,
                                       BOOL disabled)
    : CControlBase(owner, kId, rect, caption, visible, shown, disabled, TRUE)
{
    SetDisabled(TRUE);
}

BOOL CStaticProgressBar::LoadBackImage(const QString& path)
{
    return LoadSkinImage(path, m_pBack, &m_nWidth, &m_nHeight);
}

BOOL CStaticProgressBar::LoadFillImage(const QString& path)
{
    // Both loaders write the same size fields, so the image loaded last sets the width that Draw
    // divides up.
    return LoadSkinImage(path, m_pFill, &m_nWidth, &m_nHeight);
}

void CStaticProgressBar::Draw(CDC* dc, CRect)
{
    DrawStretched(dc, m_pBack.get(), m_rect);
    if (!m_pFill || m_nMax == 0) {
        return; // no maximum: nothing to show, and no division by zero
    }
    // A position past the maximum (the read-back runs over) draws the whole fill, never beyond.
    const unsigned pos = std::min(m_nPos, m_nMax);
    // The 64-bit product cannot overflow for large positions. A width of 400 at position 50 of 100
    // gives 200 image columns.
    const unsigned fw = unsigned(uint64_t(pos) * unsigned(m_nWidth) / m_nMax);
    if (fw == 0) {
        return;
    }
    // Rounding and scaling may exceed the rectangle, so the slice is held to its width.
    const float width = std::min(float(fw) * g_DpiScale, float(m_rect.Width()));
    Gdiplus::Graphics graphics(dc);
    graphics.DrawImage(m_pFill.get(),
                       Gdiplus::RectF(float(m_rect.left), float(m_rect.top), width, float(m_rect.Height())), 0, 0,
                       float(fw), float(m_pFill->GetHeight()));
}

void CStaticProgressBar::ReleaseImages()
{
    m_pBack.reset();
    m_pFill.reset();
}
