#pragma once

#include "skin/ControlBase.h"

#include <memory>

/// Bit k set: DPI stage radio 3290 + k shows as selected (k = 0..7). Only the
/// stage radios change it; at start stage 3291 shows selected.
extern uint32_t g_DpiRadioMask;

/// A DPI stage selector that prints its DPI value above its image. A click
/// selects its stage and every stage below it.
class CDPIRadioButton : public CControlBase
{
public:
    static constexpr int kFirstId = 3290;

    CDPIRadioButton(HWND owner, int id, CRect rect, QString caption, BOOL visible, BOOL shown, BOOL disabled);

    BOOL LoadNormalImage(const QString& path);
    BOOL LoadHoverImage(const QString& path);
    BOOL LoadDownImage(const QString& path);

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    bool IsSelected() const;

    int m_dpiStep = 0; // shown times 50
    COLORREF m_textColor = 0xB4B4B4;
    ControlState m_state = STATE_NORMAL;

private:
    SkinImage m_images[3]; // normal, hover, down
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};
