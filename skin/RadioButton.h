#pragma once

#include "skin/ControlBase.h"

#include <cstdint>

/// The selections of every skin radio: one bit per radio id, the radios of one group sharing a bit
/// field (polling rate 0-6, wheel 7-8, 9-10 unused, lighting direction 11-12, macro loop 13-15,
/// polling rate of four 16-19, lift-off 20-21). Owners read and write it directly.
extern uint32_t g_RadioFlags;

/// The bit of a radio id and the mask of its group; false for an id that is no radio.
bool RadioBitOf(int id, uint32_t* bit, uint32_t* groupMask);

/// A radio button with normal, hover and down images and no text; selected when its bit is set.
class CRadioButton : public CControlBase
{
public:
    CRadioButton(HWND owner, int id, CRect rect, const QString& caption, BOOL visible, BOOL shown, BOOL disabled);

    BOOL LoadNormalImage(const QString& path);
    BOOL LoadHoverImage(const QString& path);
    BOOL LoadDownImage(const QString& path);

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    bool IsSelected() const;
    ControlState GetState() const { return m_state; }
    int FrameIndex() const { return IsSelected() ? 2 : int(m_state); }

private:
    SkinImage m_pImages[3];
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    ControlState m_state = STATE_NORMAL;
};
