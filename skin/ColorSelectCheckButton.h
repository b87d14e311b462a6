#pragma once

#include "skin/ControlBase.h"

#include <memory>

/// A framed, selectable colour swatch with a double click (the lighting
/// colours). The owner writes the colour and the selected flag and decides what
/// a click selects.
class CColorSelectCheckButton : public CControlBase
{
public:
    CColorSelectCheckButton(HWND owner, int id, CRect rect, CRect swatch, QString caption, BOOL visible, BOOL shown,
                            BOOL disabled);

    BOOL LoadNormalImage(const QString& path);
    BOOL LoadSelectedImage(const QString& path);

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    BOOL OnLButtonDblClk(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    CRect m_swatch;
    COLORREF m_color = 0x00FF00;
    int m_selected = 0; // 1 = selected
    ControlState m_state = STATE_NORMAL;

private:
    SkinImage m_normalImage;
    SkinImage m_selectedImage;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};
