#pragma once

#include "skin/ControlBase.h"

/// A picture stretched over its rectangle. Disabled: it never reacts to the mouse.
class CStaticImage : public CControlBase
{
public:
    CStaticImage(HWND owner, int id, CRect rect, const QString& caption, BOOL visible, BOOL shown, BOOL disabled);

    BOOL LoadImage(const QString& path);

    void Draw(CDC* dc, CRect rcUpdate) override;
    void ReleaseImages() override;

private:
    SkinImage m_pImage;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
