/*
 * Draws the slider's thumb and turns pointer positions into steps. The step points in m_positions
 * are shared by drawing, hit testing and the step search, so they must match the rectangle. A
 * press on the thumb starts a drag, each drag move reports its step with SCE_DRAGGING, and a
 * release inside fixes the step and sends SCE_CLICKED.
 */
#include "skin/SliderControl.h"

#include "platform/Scale.h"
#include "skin/SkinMath.h"

#include <algorithm>

CSliderControl::CSliderControl(HWND owner, int id, CRect rect, int steps, int marginLeft, int marginRight,
                               QString caption, BOOL visible, BOOL shown, BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE), m_marginLeft(marginLeft),
      m_marginRight(marginRight), m_steps(std::max(steps, 1)),
      m_positions(skinmath::SliderStepPositions(rect.left, rect.right, marginLeft, marginRight, steps))
{
    // Gives the thumb rectangle a place before the first press is tested against it.
    SetPos(0);
}

void CSliderControl::SetRect(CRect rect)
{
    CControlBase::SetRect(rect);
    // Thumb hits and snapping read the points and the rectangle: keep them where the slider is drawn.
    m_positions = skinmath::SliderStepPositions(rect.left, rect.right, m_marginLeft, m_marginRight, m_steps);
    SetPos(m_stepIndex);
}

BOOL CSliderControl::LoadThumbImage(const QString& path)
{
    return LoadSkinImage(path, m_thumbImage, &m_thumbWidth, &m_thumbHeight);
}

void CSliderControl::SetPos(int step)
{
    // There is at least one step point, so the upper bound is never below 0.
    m_stepIndex = std::clamp(step, 0, int(m_positions.size()) - 1);
    SnapThumb();
}

void CSliderControl::SnapThumb()
{
    const int pos = m_positions[m_stepIndex];
    // The hit area comes from the margins, not from the image size: a point at 50 with margins of
    // 10 gives 40 to 60.
    m_thumbRect = {pos - m_marginLeft, m_rect.top, pos + m_marginRight, m_rect.bottom};
}

int CSliderControl::StepFromX(int x) const
{
    return skinmath::SliderStepFromX(m_positions, x);
}

void CSliderControl::DragStep(int x)
{
    const int xc = std::clamp(x, m_rect.left, m_rect.right);
    // The drawn thumb follows the pointer smoothly, while the step changes only at the midpoints.
    m_thumbX = xc - m_marginLeft;
    const int step = StepFromX(xc);
    m_stepIndex = m_lastStep = step;
    InvalidateOwner(m_rect);
    SendToParent(m_id, WPARAM(step), SCE_DRAGGING);
}

BOOL CSliderControl::DragTo(UINT /*flags*/, int x, int /*y*/)
{
    if (!m_dragging) {
        return FALSE;
    }
    if (m_state != STATE_HOVER && m_state != STATE_PRESSED) {
        // The drag is still on, so the move counts as handled although the thumb stays.
        return TRUE;
    }
    DragStep(x);
    SnapThumb();
    return TRUE;
}

void CSliderControl::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    if (!m_thumbImage) {
        return;
    }
    const float s = g_DpiScale;
    int x;
    if (m_dragging) {
        // Keeps the whole thumb inside the slider. The inner max keeps the bounds in order when
        // the thumb is wider than the slider.
        m_thumbX = std::clamp(m_thumbX, m_rect.left, std::max(m_rect.left, m_rect.right - Sc(float(m_thumbWidth))));
        x = m_thumbX;
    } else {
        x = m_positions[m_stepIndex] - m_marginLeft;
    }
    dc->DrawImage(m_thumbImage.get(), QRectF(x, m_rect.top, m_thumbWidth * s, m_thumbHeight * s));
}

BOOL CSliderControl::OnMouseMove(UINT /*flags*/, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    const BOOL changed = StandardMouseMove(m_state, x, y);
    if (m_state == STATE_NORMAL) {
        m_dragging = FALSE;
    }
    if (m_dragging) {
        DragStep(x);
        return TRUE;
    }
    return changed;
}

BOOL CSliderControl::OnLButtonDown(UINT /*flags*/, int x, int y)
{
    if (m_disabled || !m_rect.PtInRect({x, y})) {
        return FALSE;
    }
    const ControlState old = m_state;
    m_state = STATE_PRESSED;
    m_dragging = m_thumbRect.PtInRect({x, y}); // a press on the bare track does not drag
    m_thumbX = x - m_marginLeft;
    SendToParent(m_id, 0, SCE_PRESSED);
    return m_state != old;
}

BOOL CSliderControl::OnLButtonUp(UINT /*flags*/, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    const ControlState old = m_state;
    m_dragging = FALSE;
    if (m_rect.PtInRect({x, y})) {
        m_state = STATE_HOVER;
        m_thumbX = x - m_marginLeft;
        // The step is set before the notice because the owner reads it there. This also runs after
        // a press on the bare track, so a click there moves the thumb.
        m_stepIndex = m_lastStep = StepFromX(x);
        SnapThumb();
        SendToParent(m_id, 0, SCE_CLICKED);
        return TRUE;
    }
    m_state = STATE_NORMAL;
    return m_state != old;
}

void CSliderControl::ReleaseImages()
{
    m_thumbImage.reset();
}
