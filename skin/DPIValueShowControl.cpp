/*
 * Shows a DPI step as a bar by handing its two images, step index and step count to the slider's
 * shared gauge painter. The setters only store values and request no repaint, so the caller must
 * invalidate the control to make a change visible. Mouse input goes to the standard handlers,
 * which work on m_state; Draw does not read that state, so hover and press leave the bar's look
 * unchanged.
 */
#include "skin/DPIValueShowControl.h"

#include "skin/StandardRelease.h"
#include "skin/VerticalSliderControl.h"

CDPIValueShowControl::CDPIValueShowControl(HWND owner, int id, CRect rect, int steps, int /*marginTop*/,
                                           int /*marginBottom*/, QString caption, BOOL visible, BOOL shown,
                                           BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE), m_steps(steps)
{}

// May be called before or after SetStepIndex, since neither setter checks one value against the
// other.
void CDPIValueShowControl::SetStepCount(int steps)
{
    m_steps = steps;
}

void CDPIValueShowControl::SetStepIndex(int index)
{
    m_stepIndex = index; // drawn clamped to the steps: the count may change after it
}

void CDPIValueShowControl::SetStepIndexY(int index)
{
    m_stepIndexY = index;
}

BOOL CDPIValueShowControl::SetBackImage(const QString& path)
{
    return LoadSkinImage(path, m_backImage); // the fill image alone sets the size
}

BOOL CDPIValueShowControl::LoadFillImage(const QString& path)
{
    return LoadSkinImage(path, m_fillImage, &m_imageWidth, &m_imageHeight);
}

void CDPIValueShowControl::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    CVerticalSliderControl::DrawBarGauge(dc, m_rect, m_backImage.get(), m_fillImage.get(), m_imageWidth, m_imageHeight,
                                         m_stepIndex, m_steps);
}

BOOL CDPIValueShowControl::OnMouseMove(UINT /*flags*/, int x, int y)
{
    return StandardMouseMove(m_state, x, y);
}

BOOL CDPIValueShowControl::OnLButtonDown(UINT /*flags*/, int x, int y)
{
    return StandardLButtonDown(m_state, x, y);
}

BOOL CDPIValueShowControl::OnLButtonUp(UINT /*flags*/, int x, int y)
{
    return StandardLButtonUp(*this, m_state, x, y);
}

void CDPIValueShowControl::ReleaseImages()
{
    m_fillImage.reset();
    m_backImage.reset();
}
