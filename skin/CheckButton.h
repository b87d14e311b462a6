#pragma once

#include "skin/ControlBase.h"

/// A toggle with normal, hover and down images; a checked box always shows its down look. The
/// owner reads the new checked flag (IsChecked) when it gets SCE_CLICKED.
class CCheckButton : public CControlBase
{
public:
    CCheckButton(HWND owner, int id, CRect rect, const QString& caption, UINT format, BOOL visible, BOOL shown,
                 BOOL disabled);

    BOOL LoadNormalImage(const QString& path);
    BOOL LoadHoverImage(const QString& path);
    BOOL LoadDownImage(const QString& path);
    /// Texts for the unchecked and the checked look; an empty one leaves the caption.
    void SetTexts(const QString& unchecked, const QString& checked);
    void SetCheckedTextWhite();
    void SetTextMargin(int left, int right);
    /// Stores the flag; no repaint, no notice.
    void SetCheck(BOOL checked);
    BOOL IsChecked() const { return m_bChecked; }

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    ControlState GetState() const { return m_state; }
    /// checked ? 2 : state: 0 normal, 1 hover, 2 down.
    int FrameIndex() const { return m_bChecked ? 2 : int(m_state); }

private:
    SkinImage m_pImages[3];
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    BOOL m_bChecked = FALSE;
    UINT m_nFormat;
    int m_nMarginLeft = 0;
    int m_nMarginRight = 0;
    QString m_strUnchecked;
    QString m_strChecked;
    COLORREF m_crText[3] = {kTextGrey, kTextWhite, kTextYellow};
    ControlState m_state = STATE_NORMAL;
};
