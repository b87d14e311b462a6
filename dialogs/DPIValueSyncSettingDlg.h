#pragma once

#include "skin/DlgBase.h"

#include <memory>

class CCheckButton;
class CDPIValueShowControl;
class CSliderControl;

/// Chooses separate X and Y DPI of one stage: one slider and edit per axis, and an "XY Sync" box
/// that ties them (checked at opening when both are equal). Enter and the Left and Right keys act
/// on the axis whose edit has the focus. OK applies both typed values, writes both indexes into
/// the DPI bar and ends with IDOK; close leaves the bar alone. Esc does nothing.
class CDPIValueSyncSettingDlg : public CDlgBase
{
public:
    enum Axis
    {
        AxisX,
        AxisY
    };

    CDPIValueSyncSettingDlg(CDPIValueShowControl* bar, int stepCount, CWnd* parent = nullptr);
    ~CDPIValueSyncSettingDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    int GetIndex(Axis axis) const { return m_index[axis]; }
    CEdit* GetEdit(Axis axis) const;
    bool IsSynced() const;
    bool IsGrabbed(Axis axis) const { return m_grabbed[axis]; }

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnMouseMove(UINT flags, CPoint point) override;

private:
    LRESULT OnOkClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderNotify(Axis axis, LPARAM event);
    LRESULT OnSyncClicked(WPARAM wParam, LPARAM lParam);
    void ApplyTyped(Axis axis);
    /// The axis's slider, value label and edit follow its index.
    void ShowIndex(Axis axis, bool moveSlider);
    void RefreshSliders();
    /// The axis whose edit has the keyboard focus, or -1.
    int FocusedAxis() const;
    int Clamp(int index) const;
    CSliderControl* Slider(Axis axis) const;

    CDPIValueShowControl* m_pBar;
    int m_nSteps;
    int m_index[2] = {0, 0};
    bool m_grabbed[2] = {false, false};
    std::unique_ptr<CEdit> m_pEditY;
};
