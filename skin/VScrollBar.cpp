/*
 * Draws a vertical scroll bar and reports presses, drags and releases to the owner. The arrow
 * images fix the frame size, Layout derives the arrow and track areas from it, and SetScrollInfo
 * places the thumb on that track, so it has to follow the loading of the images. During a drag a
 * separate rectangle, m_dragRect, follows the pointer, while m_position changes only in whole
 * positions. The release puts the thumb back on the place that belongs to the position.
 */
#include "skin/VScrollBar.h"

#include "platform/Images.h"
#include "platform/Scale.h"
#include "skin/SkinMath.h"

#include <algorithm>

CVScrollBar::CVScrollBar(HWND owner, int id, CRect rect, QString caption, BOOL visible, BOOL shown, BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE)
{}

BOOL CVScrollBar::LoadArrowImages()
{
    Gdiplus::Image* up = nullptr;
    Gdiplus::Image* down = nullptr;
    const BOOL upLoaded = LoadImageFromResource("PNG", 188, &up);
    const BOOL downLoaded = LoadImageFromResource("PNG", 187, &down);
    // Ownership passes to the control here. If one image fails, the other is still used, and the
    // result is FALSE.
    SetArrowImages(std::unique_ptr<Gdiplus::Image>(upLoaded ? up : nullptr),
                   std::unique_ptr<Gdiplus::Image>(downLoaded ? down : nullptr));
    return upLoaded && downLoaded;
}

void CVScrollBar::SetArrowImages(std::unique_ptr<Gdiplus::Image> up, std::unique_ptr<Gdiplus::Image> down)
{
    m_upImage = std::move(up);
    m_downImage = std::move(down);
    if (const Gdiplus::Image* strip = m_upImage ? m_upImage.get() : m_downImage.get()) {
        // A strip holds three frames side by side, so one 48 pixels wide has frames of 16. One
        // strip sets the size for both arrows.
        m_frameWidth = int(strip->GetWidth()) / 3;
        m_frameHeight = int(strip->GetHeight());
    }
    Layout();
}

void CVScrollBar::Layout()
{
    const int h = Sc(float(m_frameHeight));
    m_upRect = {m_rect.left, m_rect.top, m_rect.right, m_rect.top + h - 1};
    m_downRect = {m_rect.left, m_rect.bottom - h + 1, m_rect.right, m_rect.bottom};
    m_trackRect = {m_rect.left, m_rect.top + h, m_rect.right, m_rect.bottom - h};
    // The thumb fills the track until SetScrollInfo is called again.
    m_thumbRect = m_trackRect;
}

void CVScrollBar::SetScrollInfo(int position, int page, int range)
{
    // Stored with a range of 0 too, so that a later drag or release does not
    // bring back the thumb of the list shown before.
    m_position = position;
    m_page = page;
    m_range = range;
    const skinmath::ThumbSpan span = skinmath::ScrollThumb(m_trackRect.top, m_trackRect.bottom, position, page, range);
    m_thumbRect = {m_trackRect.left, span.top, m_trackRect.right, span.bottom};
    InvalidateOwner(m_rect);
}

void CVScrollBar::DragStep(int y)
{
    const int length = m_dragRect.bottom - m_dragRect.top;
    const int top =
        std::clamp(y - m_grabOffset, m_trackRect.top, std::max(m_trackRect.top, m_trackRect.bottom - length));
    m_dragRect.top = top;
    m_dragRect.bottom = top + length;
    InvalidateOwner(m_rect);
    const int position = skinmath::ScrollPositionFromThumb(top, m_trackRect.top, m_trackRect.bottom, m_range);
    // Several pixels may stand for one position, so the owner hears only of real changes. The new
    // position is stored before the notice.
    if (position != m_position) {
        m_position = position;
        SendToParent(m_id, 0, SCE_DRAGGING);
    }
}

BOOL CVScrollBar::DragTo(UINT /*flags*/, int /*x*/, int y)
{
    if (!m_dragging) {
        return FALSE;
    }
    // A pointer beyond either end counts as being at that end, so the drag goes on there.
    DragStep(std::clamp(y, m_rect.top, m_rect.bottom));
    return TRUE;
}

BOOL CVScrollBar::OnMouseMove(UINT /*flags*/, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    const ControlState oldState = m_state;
    const bool oldUp = m_upHover, oldDown = m_downHover, oldThumb = m_thumbHover;
    // While pressed, the state and the hover flags stay frozen, so a drag survives the pointer
    // leaving the bar.
    if (m_state != STATE_PRESSED) {
        if (m_rect.PtInRect({x, y})) {
            m_state = STATE_HOVER;
            m_upHover = m_upRect.PtInRect({x, y});
            m_downHover = m_downRect.PtInRect({x, y});
            m_thumbHover = m_thumbRect.PtInRect({x, y});
        } else {
            m_state = STATE_NORMAL;
            m_upHover = m_downHover = m_thumbHover = false;
        }
    }
    if (m_state == STATE_NORMAL) {
        m_dragging = FALSE;
    }
    if (m_dragging) {
        DragStep(y);
    }
    return m_state != oldState || m_upHover != oldUp || m_downHover != oldDown || m_thumbHover != oldThumb;
}

BOOL CVScrollBar::OnLButtonDown(UINT /*flags*/, int x, int y)
{
    if (m_disabled || !m_rect.PtInRect({x, y})) {
        return FALSE;
    }
    const ControlState old = m_state;
    m_state = STATE_PRESSED;
    const bool onThumb = m_thumbRect.PtInRect({x, y});
    if (onThumb) {
        m_dragging = TRUE;
        m_grabOffset = y - m_thumbRect.top;
        // The drag works on a copy, which Draw shows in place of m_thumbRect.
        m_dragRect = m_thumbRect;
    }
    ScrollPart part;
    if (m_upRect.PtInRect({x, y})) {
        part = SBP_LINEUP;
    } else if (m_downRect.PtInRect({x, y})) {
        part = SBP_LINEDOWN;
    } else if (onThumb) {
        part = SBP_THUMB;
    } else {
        // The arrows and the thumb are ruled out by now, so comparing with the thumb's top is
        // enough: with a thumb from 50 to 90, a press at 30 pages up and one at 120 pages down.
        part = y >= m_thumbRect.top ? SBP_PAGEDOWN : SBP_PAGEUP;
    }
    SendToParent(m_id, WPARAM(part), SCE_PRESSED);
    return m_state != old;
}

BOOL CVScrollBar::OnLButtonUp(UINT /*flags*/, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    if (m_rect.PtInRect({x, y})) {
        m_state = STATE_HOVER;
        m_dragging = FALSE;
        SendToParent(m_id, 0, SCE_CLICKED);
    } else {
        m_state = STATE_NORMAL;
        // Outside the bar only a drag is worth a notice: the owner then learns that it has ended.
        // Inside, each release sends one.
        if (m_dragging) {
            m_thumbHover = false;
            m_dragging = FALSE;
            SendToParent(m_id, 0, SCE_CLICKED);
        }
    }
    SetScrollInfo(m_position, m_page, m_range); // the thumb snaps to the position
    return TRUE;
}

void CVScrollBar::DrawArrow(CDC* dc, const Gdiplus::Image* image, bool hover, float y)
{
    if (!image) {
        return;
    }
    const float s = g_DpiScale;
    const int frame = hover ? 1 : 0;
    // The source is one unscaled frame of the strip, the target the same frame at the UI scale.
    dc->DrawImage(image, QRectF(m_rect.left, y, m_frameWidth * s, m_frameHeight * s), float(frame * m_frameWidth), 0,
                  float(m_frameWidth), float(m_frameHeight));
}

void CVScrollBar::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    dc->FillSolidRect(m_rect, 0x101010);
    const float s = g_DpiScale;
    DrawArrow(dc, m_upImage.get(), m_upHover, float(m_rect.top));
    // The extra unit matches Layout: with bottom 200, a frame height of 16 and scale 1, both start
    // the lower arrow at 185.
    DrawArrow(dc, m_downImage.get(), m_downHover, float(m_rect.bottom) - float(m_frameHeight) * s + s);
    const CRect& thumb = m_dragging ? m_dragRect : m_thumbRect;
    const int one = Sc(1);
    dc->FillSolidRect(thumb, m_thumbHover ? 0xDEA035 : 0x1F1F1F);
    // The second fill leaves the first visible as a thin border at the left, top and right; the
    // bottom is not inset.
    dc->FillSolidRect({thumb.left + one, thumb.top + one, thumb.right - one, thumb.bottom},
                      m_thumbHover ? 0x1F1F1F : 0x323232);
}

void CVScrollBar::ReleaseImages()
{
    // The frame size is kept, so the layout stays valid, and DrawArrow skips the empty images.
    m_upImage.reset();
    m_downImage.reset();
}
