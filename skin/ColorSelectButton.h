#pragma once

#include "skin/ControlBase.h"

/// A plain colour swatch (the DPI stage colours). Only the swatch rectangle is
/// painted; the rest of the control shows what lies behind it. The owner writes
/// the colour and repaints.
class CColorSelectButton : public CControlBase
{
public:
    CColorSelectButton(HWND owner, int id, CRect rect, CRect swatch, QString caption, BOOL visible, BOOL shown,
                       BOOL disabled);

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;

    CRect m_swatch;
    COLORREF m_color = 0x00FF00;
    ControlState m_state = STATE_NORMAL;
};
