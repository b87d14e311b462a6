#pragma once

#include "skin/ControlBase.h"

/// A profile tab (ids 2049 to 2053 select profiles 0 to 4). Four images: normal, hover, selected,
/// selected-hover. A click makes its profile current (g_CurrentProfile) before the notice; a right
/// click sends (id, wParam = id, SCE_RCLICK).
class CTabControl : public CControlBase
{
public:
    CTabControl(HWND owner, int id, CRect rect, const QString& caption, UINT format, BOOL visible, BOOL shown,
                BOOL disabled);

    BOOL SetNormalImage(const QString& path);
    BOOL SetHoverImage(const QString& path);
    BOOL LoadSelectedImage(const QString& path);
    BOOL LoadSelectedHoverImage(const QString& path);
    void SetTextMargin(int left, int right);

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    BOOL OnRButtonUp(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    bool IsSelected() const;
    /// selected ? (hover ? 3 : 2) : state.
    int FrameIndex() const;
    ControlState GetState() const { return m_state; }

private:
    QString m_strTab;
    UINT m_nFormat;
    SkinImage m_pImages[4];
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nMarginLeft = 0;
    int m_nMarginRight = 0;
    ControlState m_state = STATE_NORMAL;
};
