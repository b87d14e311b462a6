#pragma once

#include "skin/ControlBase.h"

#include <memory>

/// The part of the scroll bar a press hit (wParam of its SCE_PRESSED).
enum ScrollPart : int
{
    SBP_THUMB = 0,
    SBP_LINEUP = 6,
    SBP_LINEDOWN = 7,
    SBP_PAGEUP = 8,
    SBP_PAGEDOWN = 9,
};

/// A skin vertical scroll bar: two arrows, the page areas and a draggable
/// thumb. The owner moves its list on the press notices and sets the bar back
/// with SetScrollInfo; while the thumb is dragged it reads the position on each
/// SCE_DRAGGING, and forwards its own moves to DragTo so the drag follows the
/// pointer outside the bar.
class CVScrollBar : public CControlBase
{
public:
    CVScrollBar(HWND owner, int id, CRect rect, QString caption, BOOL visible, BOOL shown, BOOL disabled);

    /// Loads the arrow strips (program resources 188 up, 187 down; three frames
    /// side by side) and lays out the arrows, the track and the thumb. FALSE when
    /// an arrow is missing; the layout is made all the same.
    BOOL LoadArrowImages();
    /// Stores the list's position, page and range and sets the thumb from them; a
    /// range of 0 makes the thumb the whole track.
    void SetScrollInfo(int position, int page, int range);
    /// One drag step for a pointer row the owner saw, clamped to the bar. FALSE
    /// when no drag is on.
    BOOL DragTo(UINT flags, int x, int y);

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    const CRect& UpArrowRect() const { return m_upRect; }
    const CRect& DownArrowRect() const { return m_downRect; }
    const CRect& TrackRect() const { return m_trackRect; }
    const CRect& ThumbRect() const { return m_thumbRect; }
    const CRect& DragRect() const { return m_dragRect; }
    bool UpHover() const { return m_upHover; }
    bool DownHover() const { return m_downHover; }
    bool ThumbHover() const { return m_thumbHover; }

    int m_position = 0;
    int m_page = 1;
    int m_range = 1;
    BOOL m_dragging = FALSE;
    ControlState m_state = STATE_NORMAL;

    /// For tests and skins without the program's resources: use these strips as
    /// the arrows.
    void SetArrowImages(std::unique_ptr<Gdiplus::Image> up, std::unique_ptr<Gdiplus::Image> down);

private:
    void Layout();
    void DragStep(int y);
    void DrawArrow(CDC* dc, const Gdiplus::Image* image, bool hover, float y);

    SkinImage m_upImage;
    SkinImage m_downImage;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    bool m_upHover = false;
    bool m_downHover = false;
    bool m_thumbHover = false;
    CRect m_upRect;
    CRect m_downRect;
    CRect m_trackRect;
    CRect m_thumbRect;
    CRect m_dragRect;
    int m_grabOffset = 0;
};
