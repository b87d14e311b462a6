#pragma once

#include "skin/ControlBase.h"

/// A push button: normal and hover images (hover also while pressed) and an optional caption.
/// Its click is sent as (id, wParam = id, SCE_CLICKED); button 3502 also reports every move over
/// it with SCE_HOVER_MOVE.
class CImageButton : public CControlBase
{
public:
    CImageButton(HWND owner, int id, CRect rect, const QString& caption, UINT format, BOOL visible, BOOL shown,
                 BOOL disabled);

    BOOL LoadNormalImage(const QString& path);
    BOOL LoadHoverImage(const QString& path);
    void SetTextMargin(int left, int right);

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    ControlState GetState() const { return m_state; }

private:
    SkinImage m_pNormal;
    SkinImage m_pHover;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    UINT m_nFormat;
    int m_nMarginLeft = 0;
    int m_nMarginRight = 0;
    ControlState m_state = STATE_NORMAL;
};
