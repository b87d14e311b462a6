#pragma once

#include "skin/DlgBase.h"

class CDPIValueShowControl;
class CSliderControl;

/// Chooses the DPI of one stage for both axes: a stepped slider, the Left and Right keys, or a
/// typed DPI that snaps to a step (Enter applies it). OK writes the step index into the DPI bar
/// as its X step and ends with IDOK; close leaves the bar alone. Esc does nothing.
class CDPIValueSettingDlg : public CDlgBase
{
public:
    CDPIValueSettingDlg(CDPIValueShowControl* bar, int stepCount, CWnd* parent = nullptr);
    ~CDPIValueSettingDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    /// The step for a typed DPI: the first step from 0 to n - 2 whose DPI is at least the number
    /// (leading digits; none gives 0), else the last step. 0 when there are no steps.
    int FindStepForDpi(const QString& text) const;
    static int FindStepForDpi(const QString& text, int stepCount);
    /// The DPI of a step as the edit and the labels show it.
    static QString DpiText(int step);

    int GetIndex() const { return m_index; }

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnMouseMove(UINT flags, CPoint point) override;

private:
    LRESULT OnOkClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderNotify(WPARAM wParam, LPARAM lParam);
    void ApplyTypedValue();
    /// Slider, value label and edit follow the index.
    void ShowIndex(bool moveSlider);
    CSliderControl* Slider() const;

    CDPIValueShowControl* m_pBar;
    int m_nSteps;
    int m_index = 0;
};
