#pragma once

#include "skin/ControlBase.h"

/// The firmware progress bar (id 3002): the back image over the rectangle, then the left part of the
/// fill image for position / maximum. The owner sets the two values and repaints.
class CStaticProgressBar : public CControlBase
{
public:
    static constexpr int kId = 3002;

    CStaticProgressBar(HWND owner, CRect rect, const QString& caption, BOOL visible, BOOL shown, BOOL disabled);

    BOOL LoadBackImage(const QString& path);
    BOOL LoadFillImage(const QString& path);

    void Draw(CDC* dc, CRect rcUpdate) override;
    void ReleaseImages() override;

    unsigned m_nMax = 100;
    unsigned m_nPos = 10;

private:
    SkinImage m_pBack;
    SkinImage m_pFill;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
