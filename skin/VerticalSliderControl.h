#pragma once

#include "skin/ControlBase.h"

#include <memory>

/// A vertical bar whose fill follows a value from 0 (bottom) to steps - 1
/// (top); pressing anywhere on it and dragging sets the value.
class CVerticalSliderControl : public CControlBase
{
public:
    CVerticalSliderControl(HWND owner, int id, CRect rect, int steps, int marginTop, int marginBottom, QString caption,
                           BOOL visible, BOOL shown, BOOL disabled);

    /// Sets the value, clamped to 0..steps - 1 (no repaint).
    void SetValue(int value);
    int GetValue() const { return m_value; }
    BOOL LoadFillImage(const QString& path);
    BOOL SetBackImage(const QString& path);
    /// The value for a pointer row (clamped to the bar).
    int ValueFromY(int y) const;

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    BOOL IsDragging() const { return m_dragging; }
    ControlState m_state = STATE_NORMAL;

    /// Draws a bar gauge: the back image at its size from the top, the fill
    /// image's bottom rows in proportion (value + 1) / steps from the bottom.
    static void DrawBarGauge(CDC* dc, const CRect& rect, const Gdiplus::Image* back, const Gdiplus::Image* fill,
                             int imageWidth, int imageHeight, int value, int steps);

private:
    SkinImage m_fillImage;
    SkinImage m_backImage;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    int m_value = 0;
    int m_steps;
    BOOL m_dragging = FALSE;
};
