/*
 * Lets the user pick one DPI step with a slider, the arrow keys or a typed number. The step index
 * m_index is the single state behind all three: each input changes it, and ShowIndex then copies
 * it to the controls. The DPI bar is read once in the constructor and written only when OK is
 * clicked, so closing in another way leaves it as it was. OK reads the edit again, which makes the
 * text shown there the final word.
 */
#include "dialogs/DPIValueSettingDlg.h"

#include "dialogs/DialogControls.h"
#include "platform/Images.h"
#include "platform/Scale.h"
#include "settings/DpiTables.h"
#include "settings/Language.h"
#include "settings/TextParse.h"
#include "skin/DPIValueShowControl.h"
#include "skin/DialogTitle.h"
#include "skin/ImageButton.h"
#include "skin/SliderControl.h"
#include "skin/StaticImage.h"
#include "skin/StaticText.h"

#include <algorithm>

namespace {
constexpr int kValueLabel = 2013;
constexpr int kBarImage = 2020;
constexpr int kSlider = 2021;
} // namespace

// The step count is held to 0 to kDpiTableCapacity, which bounds the indexes derived from it. The
// bar may be null; the dialog then starts at step 0 and OK writes nothing.
CDPIValueSettingDlg::CDPIValueSettingDlg(CDPIValueShowControl* bar, int stepCount, CWnd* parent)
    : CDlgBase(152, parent), m_pBar(bar), m_nSteps(std::clamp(stepCount, 0, kDpiTableCapacity))
{
    // DrawFrame passes the same 429 by 140 unscaled, so change both places together.
    m_nWidth = Sc(429);
    m_nHeight = Sc(140);
    // A stored step past the sensor's table shows as the nearest real step.
    m_index = std::clamp(bar != nullptr ? bar->GetStepIndex() : 0, 0, std::max(m_nSteps - 1, 0));
    MapSkeletonButtons();
    OnMessage(IDC_SKIN_OK, [this](WPARAM w, LPARAM l) { return OnOkClicked(w, l); });
    OnMessage(kSlider, [this](WPARAM w, LPARAM l) { return OnSliderNotify(w, l); });
    // Returning TRUE tells Windows that the background is done, so it is not cleared before the
    // frame is painted over it, which would flicker.
    OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
}

CDPIValueSettingDlg::~CDPIValueSettingDlg()
{
    UnregisterOpenDialog();
}

BOOL CDPIValueSettingDlg::OnInitDialog()
{
    return OnInitSecondaryDialog();
}

void CDPIValueSettingDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawSkinFrame(memDC, rcClient, QStringLiteral("Frame_DPI.bmp"), 429, 140);
    DrawControls(memDC, rcClient);
}

void CDPIValueSettingDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const HWND self = GetSafeHwnd();
    // Controls added here are kept in group 0.
    auto add = [this](CControlBase* c) { m_Groups[0].push_back(c); };
    add(MakeDialogTitle(self, 2012, ox, oy, 429, DialogText(273)));
    add(MakeCloseButton(self, DesignRect(ox, oy, 405, 4, 420, 19)));
    add(MakeTextButton(self, IDC_SKIN_OK, DesignRect(ox, oy, 350, 110, 419, 130), 4));
    // The cancel button is created but hidden, so it does not show in the middle of the slider
    // row.
    CControlBase* cancel = MakeTextButton(self, IDC_SKIN_CANCEL, DesignRect(ox, oy, 240, 70, 309, 90), 5);
    cancel->SetShow(FALSE);
    add(cancel);
    add(MakeUiLabel(self, 2012, DesignRect(ox, oy, 0, 68, 60, 86), kTextGrey, DT_RIGHT | DT_SINGLELINE, DpiText(0),
                    g_UiFontHeight));
    add(MakeUiLabel(self, 2012, DesignRect(ox, oy, 365, 68, 425, 86), kTextGrey, DT_LEFT | DT_SINGLELINE,
                    DpiText(m_nSteps - 1), g_UiFontHeight));
    // This label is hidden too. ShowIndex still keeps its text up to date, although the visible
    // number is the one in the edit.
    CControlBase* value = MakeUiLabel(self, kValueLabel, DesignRect(ox, oy, 0, 90, 429, 108), kTextGrey,
                                      DT_CENTER | DT_SINGLELINE, DpiText(m_index), g_UiFontHeight);
    value->SetShow(FALSE);
    add(value);
    CreateSkinEdit(165, 35, 265, 57, DpiText(m_index));
    auto* barImage =
        new CStaticImage(self, kBarImage, DesignRect(ox, oy, 69, 72, 359, 75), QString(), TRUE, TRUE, TRUE);
    barImage->LoadImage(SkinPath(QStringLiteral("Slider_bar.png")));
    add(barImage);
    // The slider is given at least one step, even when the step count is 0.
    auto* slider = new CSliderControl(self, kSlider, DesignRect(ox, oy, 69, 67, 359, 80), std::max(m_nSteps, 1), Sc(6),
                                      Sc(7), QString(), TRUE, TRUE, FALSE);
    slider->LoadThumbImage(SkinPath(QStringLiteral("Slider_Circle.png")));
    slider->SetPos(m_index);
    add(slider);
}

int CDPIValueSettingDlg::FindStepForDpi(const QString& text) const
{
    return FindStepForDpi(text, m_nSteps);
}

// The search rounds up and is not a nearest match; it expects DPI to rise with the step. With
// steps of 100, 200 and 300 DPI, a typed 150 gives step 1. A typed 900 matches neither of the
// first two steps and falls through to step 2, the last, which is never compared.
int CDPIValueSettingDlg::FindStepForDpi(const QString& text, int stepCount)
{
    if (stepCount <= 0) {
        return 0;
    }
    const int dpi = ParseDecimal(text.toStdU16String());
    for (int i = 0; i < stepCount - 1; ++i) {
        if (DpiOfStep(i) >= dpi) {
            return i;
        }
    }
    return stepCount - 1;
}

QString CDPIValueSettingDlg::DpiText(int step)
{
    return QString::number(DpiOfStep(step));
}

CSliderControl* CDPIValueSettingDlg::Slider() const
{
    return static_cast<CSliderControl*>(GetControl(kSlider));
}

// Pass false when the slider itself caused the change, as its thumb is already in place. Pass true
// after typing or an arrow key.
void CDPIValueSettingDlg::ShowIndex(bool moveSlider)
{
    CSliderControl* slider = Slider();
    if (slider == nullptr) {
        return;
    }
    if (moveSlider) {
        slider->SetPos(m_index);
        InvalidateControl(slider);
    }
    if (auto* label = static_cast<CStaticText*>(GetControl(kValueLabel))) {
        label->SetLabel(DpiText(m_index));
        InvalidateControl(label);
    }
    if (CEdit* edit = GetSkinEdit()) {
        edit->SetWindowText(DpiText(m_index));
    }
}

// Snaps the typed number to a step, then writes that step's DPI back, so the edit shows the value
// really used. Without an edit the index stays as it is.
void CDPIValueSettingDlg::ApplyTypedValue()
{
    if (CEdit* edit = GetSkinEdit()) {
        m_index = FindStepForDpi(edit->GetWindowText());
    }
    ShowIndex(true);
}

LRESULT CDPIValueSettingDlg::OnSliderNotify(WPARAM wParam, LPARAM lParam)
{
    // While dragging, the step comes in wParam; after a click it is read from the slider. Both are
    // clamped, so m_index stays inside the table.
    if (lParam == SCE_DRAGGING) {
        m_index = std::clamp(int(wParam), 0, std::max(m_nSteps - 1, 0));
        ShowIndex(false);
    } else if (lParam == SCE_CLICKED) {
        if (CSliderControl* slider = Slider()) {
            m_index = std::clamp(slider->m_stepIndex, 0, std::max(m_nSteps - 1, 0));
        }
        ShowIndex(false);
    }
    return 0;
}

void CDPIValueSettingDlg::OnMouseMove(UINT flags, CPoint point)
{
    CDlgBase::OnMouseMove(flags, point);
    CSliderControl* slider = Slider();
    // Only a plain left drag moves the thumb (no other button, no Shift or Ctrl).
    if (flags == MK_LBUTTON && slider != nullptr && slider->DragTo(flags, point.x, point.y)) {
        // The step is taken from the slider after DragTo reports success, so the edit follows the
        // thumb during the drag.
        m_index = std::clamp(slider->m_stepIndex, 0, std::max(m_nSteps - 1, 0));
        ShowIndex(false);
    }
}

// Handles keys before the edit sees them. Left and Right therefore change the step and do not move
// the text caret, and Enter applies the number without closing the dialog.
BOOL CDPIValueSettingDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN) {
        return CDlgBase::PreTranslateMessage(msg);
    }
    switch (msg->wParam) {
    case VK_RETURN:
        ApplyTypedValue();
        return TRUE;
    case VK_ESCAPE:
        // Swallowed, so that Esc cannot close the dialog.
        return TRUE;
    case VK_LEFT:
        if (m_index > 0) {
            --m_index;
            ShowIndex(true);
        }
        return TRUE;
    case VK_RIGHT:
        // At either end of the range the key is still consumed, but nothing changes.
        if (m_index < m_nSteps - 1) {
            ++m_index;
            ShowIndex(true);
        }
        return TRUE;
    default:
        return CDlgBase::PreTranslateMessage(msg);
    }
}

LRESULT CDPIValueSettingDlg::OnOkClicked(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    // Takes in a number that was typed without pressing Enter. After a slider move the edit
    // already holds that step's DPI, so reading it gives the same step again.
    ApplyTypedValue();
    if (m_pBar != nullptr) {
        m_pBar->SetStepIndex(m_index);
    }
    // The images are released before EndDialog, while the dialog still has its controls.
    ReleaseControlImages();
    EndDialog(IDOK);
    return 0;
}
