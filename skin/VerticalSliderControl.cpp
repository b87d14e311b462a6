/*
 * Turns a press or a drag on a vertical bar into a step value and reports it to the parent. A
 * press stores the value under the pointer and starts a drag, each move of the drag stores and
 * sends a new value, and the release or a return to the normal state ends it. Drawing goes through
 * one static gauge routine that works only on what it is passed, so it can draw a bar without a
 * slider object.
 */
#include "skin/VerticalSliderControl.h"

#include "platform/Scale.h"
#include "skin/SkinMath.h"
#include "skin/StandardRelease.h"

#include <algorithm>

// At least one step is kept, because SetValue clamps to 0..m_steps - 1 and std::clamp needs an
// upper bound that is not below the lower one.
CVerticalSliderControl::CVerticalSliderControl(HWND owner, int id, CRect rect, int steps, int /*marginTop*/,
                                               int /*marginBottom*/, QString caption, BOOL visible, BOOL shown,
                                               BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE), m_steps(std::max(steps, 1))
{}

void CVerticalSliderControl::SetValue(int value)
{
    m_value = std::clamp(value, 0, m_steps - 1);
}

BOOL CVerticalSliderControl::LoadFillImage(const QString& path)
{
    return LoadSkinImage(path, m_fillImage, &m_imageWidth, &m_imageHeight);
}

BOOL CVerticalSliderControl::SetBackImage(const QString& path)
{
    return LoadSkinImage(path, m_backImage); // the fill image alone sets the size
}

int CVerticalSliderControl::ValueFromY(int y) const
{
    return skinmath::VerticalSliderValue(m_rect.top, m_rect.bottom, y, m_steps);
}

void CVerticalSliderControl::DrawBarGauge(CDC* dc, const CRect& rect, const Gdiplus::Image* back,
                                          const Gdiplus::Image* fill, int imageWidth, int imageHeight, int value,
                                          int steps)
{
    const float s = g_DpiScale;
    const skinmath::BarFill bar = skinmath::BarGaugeFill(rect.top, rect.bottom, value, steps, imageHeight, s);
    if (back) {
        dc->DrawImage(back, QRectF(rect.left, rect.top, imageWidth * s, imageHeight * s));
    }
    // The top bar.cut rows of the image are left out: with a height of 100 and a cut of 60, rows
    // 60 to 99 are drawn, 40 * s pixels high.
    if (fill && bar.cut < imageHeight) {
        dc->DrawImage(fill, QRectF(rect.left, bar.y, imageWidth * s, (imageHeight - bar.cut) * s), 0, float(bar.cut),
                      float(imageWidth), float(imageHeight - bar.cut));
    }
}

void CVerticalSliderControl::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    DrawBarGauge(dc, m_rect, m_backImage.get(), m_fillImage.get(), m_imageWidth, m_imageHeight, m_value, m_steps);
}

BOOL CVerticalSliderControl::OnMouseMove(UINT /*flags*/, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    const BOOL changed = StandardMouseMove(m_state, x, y);
    // Tested after StandardMouseMove has had m_state, so a drag whose state is back to normal
    // stops before it can change the value.
    if (m_state == STATE_NORMAL) {
        m_dragging = FALSE;
    }
    if (m_dragging) {
        m_value = ValueFromY(y);
        InvalidateOwner(m_rect);
        SendToParent(m_id, WPARAM(m_value), SCE_DRAGGING);
        return TRUE;
    }
    return changed;
}

BOOL CVerticalSliderControl::OnLButtonDown(UINT /*flags*/, int x, int y)
{
    if (m_disabled || !m_rect.PtInRect({x, y})) {
        return FALSE;
    }
    m_state = STATE_PRESSED;
    m_dragging = TRUE;
    m_value = ValueFromY(y);
    // The wParam is 0 here, unlike in the drag notice, so the parent reads the pressed value with
    // GetValue.
    SendToParent(m_id, 0, SCE_PRESSED);
    return TRUE;
}

BOOL CVerticalSliderControl::OnLButtonUp(UINT /*flags*/, int x, int y)
{
    if (!m_disabled) {
        m_dragging = FALSE;
    }
    return StandardLButtonUp(*this, m_state, x, y);
}

void CVerticalSliderControl::ReleaseImages()
{
    m_fillImage.reset();
    m_backImage.reset();
}
