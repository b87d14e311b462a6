#pragma once

#include "skin/ControlBase.h"

#include <memory>
#include <vector>

/// A horizontal slider of evenly spaced steps with a draggable thumb. The track
/// belongs to the dialog's art; the control draws only the thumb. Dialogs that
/// must follow a drag outside the control forward their own moves to DragTo.
class CSliderControl : public CControlBase
{
public:
    CSliderControl(HWND owner, int id, CRect rect, int steps, int marginLeft, int marginRight, QString caption,
                   BOOL visible, BOOL shown, BOOL disabled);

    BOOL LoadThumbImage(const QString& path);
    /// Moves the thumb to a step (clamped to the steps), without a repaint.
    void SetPos(int step);
    /// The step nearest to x (a point exactly between two steps goes to the
    /// higher one).
    int StepFromX(int x) const;
    /// Follows a drag the dialog saw outside the control: FALSE when no drag is
    /// on.
    BOOL DragTo(UINT flags, int x, int y);

    /// Moves the slider: the step points follow the new extent and the thumb its step.
    void SetRect(CRect rect) override;

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    int StepCount() const { return m_steps; }
    const std::vector<int>& StepPositions() const { return m_positions; }
    const CRect& ThumbRect() const { return m_thumbRect; }
    BOOL IsDragging() const { return m_dragging; }

    int m_stepIndex = 0; // the owner reads it on SCE_CLICKED
    int m_lastStep = 0;
    ControlState m_state = STATE_NORMAL;

private:
    void DragStep(int x);
    void SnapThumb();

    SkinImage m_thumbImage;
    int m_thumbWidth = 0;
    int m_thumbHeight = 0;
    int m_thumbX = 0;
    int m_marginLeft;
    int m_marginRight;
    int m_steps;
    std::vector<int> m_positions;
    BOOL m_dragging = FALSE;
    CRect m_thumbRect;
};
