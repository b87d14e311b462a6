/*
 * Loads one picture and draws it stretched to the control's rectangle, whatever its own size; the
 * constructor disables the control even when `disabled` is FALSE.
 */
#include "skin/StaticImage.h"

CStaticImage::CStaticImage(HWND owner, int id, CRect rect, const QString& caption, BOOL visible, BOOL shown,
                           BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE)
{
    SetDisabled(TRUE);
}

BOOL CStaticImage::LoadImage(const QString& path)
{
    return LoadSkinImage(path, m_pImage, &m_nWidth, &m_nHeight);
}

void CStaticImage::Draw(CDC* dc, CRect)
{
    DrawStretched(dc, m_pImage.get(), m_rect);
}

void CStaticImage::ReleaseImages()
{
    m_pImage.reset();
}
