#pragma once

#include "skin/ControlBase.h"

#include <memory>

/// The DPI bar: a bar gauge showing a DPI step index out of the sensor's step
/// count.
class CDPIValueShowControl : public CControlBase
{
public:
    CDPIValueShowControl(HWND owner, int id, CRect rect, int steps, int marginTop, int marginBottom, QString caption,
                         BOOL visible, BOOL shown, BOOL disabled);

    /// Replaces the step count (a sensor's DPI table changed); 0 draws an empty
    /// bar.
    void SetStepCount(int steps);
    void SetStepIndex(int index);
    void SetStepIndexY(int index);
    int GetStepCount() const { return m_steps; }
    int GetStepIndex() const { return m_stepIndex; }
    int GetStepIndexY() const { return m_stepIndexY; }
    BOOL SetBackImage(const QString& path);
    BOOL LoadFillImage(const QString& path);

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    ControlState m_state = STATE_NORMAL;

private:
    SkinImage m_fillImage;
    SkinImage m_backImage;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    int m_stepIndex = 0;
    int m_stepIndexY = 0; // kept for the owner, not drawn
    int m_steps;
};
