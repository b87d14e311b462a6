/*
 * Lets the user pick a DPI step for X and Y separately, or tied together by a check box. Each axis
 * has its own index, slider and edit, and ShowIndex copies an index to the controls of its axis.
 * Input from a drag or a key changes one axis first, and the tie then copies that index to the
 * other. The focused edit decides which axis the keys act on, and pressing a slider moves the
 * focus to its edit. The DPI bar is read in the constructor and written only by OK.
 */
#include "dialogs/DPIValueSyncSettingDlg.h"

#include "dialogs/DPIValueSettingDlg.h"
#include "dialogs/DialogControls.h"
#include "platform/Images.h"
#include "platform/Scale.h"
#include "settings/DpiTables.h"
#include "settings/Language.h"
#include "skin/CheckButton.h"
#include "skin/DPIValueShowControl.h"
#include "skin/DialogTitle.h"
#include "skin/ImageButton.h"
#include "skin/SliderControl.h"
#include "skin/StaticImage.h"
#include "skin/StaticText.h"

#include <QLineEdit>

#include <algorithm>

namespace {
// These arrays are indexed by axis, X first.
constexpr int kValueLabel[2] = {2013, 2014};
constexpr int kSlider[2] = {2021, 2022};
constexpr int kSyncCheck = 2019;
constexpr float kRowOffset[2] = {0, 89}; // the Y row lies 89 units below the X row

// The left end label of an axis: its letter and the DPI of step 0.
QString AxisMinText(int axis)
{
    return QString::fromLatin1(axis == 0 ? "X:%1" : "Y:%1").arg(DpiOfStep(0));
}
} // namespace

CDPIValueSyncSettingDlg::CDPIValueSyncSettingDlg(CDPIValueShowControl* bar, int stepCount, CWnd* parent)
    : CDlgBase(152, parent), m_pBar(bar), m_nSteps(std::clamp(stepCount, 0, kDpiTableCapacity))
{
    m_nWidth = Sc(429);
    m_nHeight = Sc(217);
    // Clamping needs m_nSteps, which the initialiser list has set by now. Without a bar both axes
    // start at step 0.
    m_index[AxisX] = Clamp(bar != nullptr ? bar->GetStepIndex() : 0);
    m_index[AxisY] = Clamp(bar != nullptr ? bar->GetStepIndexY() : 0);
    MapSkeletonButtons();
    OnMessage(IDC_SKIN_OK, [this](WPARAM w, LPARAM l) { return OnOkClicked(w, l); });
    // The handler is bound to its axis here, so one OnSliderNotify serves both sliders. It reads
    // the step from the slider, which is why wParam is dropped.
    OnMessage(kSlider[AxisX], [this](WPARAM, LPARAM l) { return OnSliderNotify(AxisX, l); });
    OnMessage(kSlider[AxisY], [this](WPARAM, LPARAM l) { return OnSliderNotify(AxisY, l); });
    OnMessage(kSyncCheck, [this](WPARAM w, LPARAM l) { return OnSyncClicked(w, l); });
    OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
}

CDPIValueSyncSettingDlg::~CDPIValueSyncSettingDlg()
{
    UnregisterOpenDialog();
}

BOOL CDPIValueSyncSettingDlg::OnInitDialog()
{
    OnInitSecondaryDialog();
    // No slider is held when the dialog opens, so both grab flags start cleared.
    m_grabbed[AxisX] = m_grabbed[AxisY] = false;
    return TRUE;
}

void CDPIValueSyncSettingDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawSkinFrame(memDC, rcClient, QStringLiteral("Frame_DPI_Sync.bmp"), 429, 217);
    DrawControls(memDC, rcClient);
}

int CDPIValueSyncSettingDlg::Clamp(int index) const
{
    // With no steps the upper bound would be -1, below the lower one, and std::clamp requires them
    // in order. The inner max makes it 0, so an empty table gives index 0.
    return std::clamp(index, 0, std::max(m_nSteps - 1, 0));
}

void CDPIValueSyncSettingDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const HWND self = GetSafeHwnd();
    auto add = [this](CControlBase* c) { m_Groups[0].push_back(c); };
    add(MakeDialogTitle(self, 2012, ox, oy, 429, DialogText(273)));
    add(MakeCloseButton(self, DesignRect(ox, oy, 405, 4, 420, 19)));
    add(MakeTextButton(self, IDC_SKIN_OK, DesignRect(ox, oy, 350, 187, 419, 207), 4));
    CControlBase* cancel = MakeTextButton(self, IDC_SKIN_CANCEL, DesignRect(ox, oy, 240, 70, 309, 90), 5);
    cancel->SetShow(FALSE);
    add(cancel);
    // Builds the same set of controls twice, the second time 89 units lower.
    for (const Axis axis : {AxisX, AxisY}) {
        const float dy = kRowOffset[axis];
        const QString text = CDPIValueSettingDlg::DpiText(m_index[axis]);
        add(MakeUiLabel(self, 2012, DesignRect(ox, oy, 0, 68 + dy, 60, 86 + dy), kTextGrey, DT_RIGHT | DT_SINGLELINE,
                        AxisMinText(axis), g_UiFontHeight));
        add(MakeUiLabel(self, 2012, DesignRect(ox, oy, 365, 68 + dy, 425, 86 + dy), kTextGrey, DT_LEFT | DT_SINGLELINE,
                        CDPIValueSettingDlg::DpiText(m_nSteps - 1), g_UiFontHeight));
        // Hidden, as the edit shows the same number. ShowIndex keeps the label up to date all the
        // same.
        CControlBase* value = MakeUiLabel(self, kValueLabel[axis], DesignRect(ox, oy, 0, 90 + dy, 429, 108 + dy),
                                          kTextGrey, DT_CENTER | DT_SINGLELINE, text, g_UiFontHeight);
        value->SetShow(FALSE);
        add(value);
        if (axis == AxisX) {
            // The X edit comes from the base class and the Y edit is owned by this dialog; GetEdit
            // hides that difference from the other methods.
            CreateSkinEdit(165, 35, 265, 57, text);
        } else {
            m_pEditY = std::make_unique<CEdit>();
            // The top and bottom, 124 and 146, are the X edit's 35 and 57 moved down by the row
            // offset of 89.
            if (m_pEditY->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_CENTER, DesignRect(ox, oy, 165, 124, 265, 146),
                                 this, 2018)) {
                SendMessage(m_pEditY->GetSafeHwnd(), WM_KEYDOWN, VK_END, 0);
                m_pEditY->SetFont(&m_editFont);
                m_pEditY->SetColors(RGB(0, 0, 0), RGB(255, 255, 255));
                m_pEditY->SetWindowText(text);
                m_pEditY->SetFocus(); // the edits take the focus in turn as they are made
            } else {
                // Dropping an edit that was not created makes GetEdit return null, which its
                // callers check for.
                m_pEditY.reset();
            }
        }
        auto* barImage =
            new CStaticImage(self, 2020, DesignRect(ox, oy, 69, 72 + dy, 359, 75 + dy), QString(), TRUE, TRUE, TRUE);
        barImage->LoadImage(SkinPath(QStringLiteral("Slider_bar.png")));
        add(barImage);
        auto* slider = new CSliderControl(self, kSlider[axis], DesignRect(ox, oy, 69, 67 + dy, 359, 80 + dy),
                                          std::max(m_nSteps, 1), Sc(6), Sc(7), QString(), TRUE, TRUE, FALSE);
        slider->LoadThumbImage(SkinPath(QStringLiteral("Slider_Circle.png")));
        slider->SetPos(m_index[axis]);
        add(slider);
    }
    CCheckButton* sync = MakeCheckBox(self, kSyncCheck, DesignRect(ox, oy, 335, 42, 346, 53));
    // The tie is not stored anywhere: the box starts checked when both axes are on the same step.
    sync->SetCheck(m_index[AxisX] == m_index[AxisY] ? TRUE : FALSE);
    add(sync);
    add(MakeLabel(self, 2012, DesignRect(ox, oy, 350, 40, 410, 58), kTextGrey, DT_LEFT | DT_SINGLELINE,
                  QStringLiteral("XY Sync"), Sc(16), QStringLiteral("Tahoma")));
}

CEdit* CDPIValueSyncSettingDlg::GetEdit(Axis axis) const
{
    return axis == AxisX ? GetSkinEdit() : m_pEditY.get();
}

// A missing check box counts as not synced.
bool CDPIValueSyncSettingDlg::IsSynced() const
{
    const auto* sync = static_cast<const CCheckButton*>(GetControl(kSyncCheck));
    return sync != nullptr && sync->IsChecked();
}

CSliderControl* CDPIValueSyncSettingDlg::Slider(Axis axis) const
{
    return static_cast<CSliderControl*>(GetControl(kSlider[axis]));
}

// Copies one axis's index to its slider, label and edit. It never touches the other axis, so a
// caller that ties them must show both. Pass false for moveSlider when the slider caused the
// change.
void CDPIValueSyncSettingDlg::ShowIndex(Axis axis, bool moveSlider)
{
    CSliderControl* slider = Slider(axis);
    if (slider == nullptr) {
        return;
    }
    if (moveSlider) {
        slider->SetPos(m_index[axis]);
        InvalidateControl(slider);
    }
    const QString text = CDPIValueSettingDlg::DpiText(m_index[axis]);
    if (auto* label = static_cast<CStaticText*>(GetControl(kValueLabel[axis]))) {
        label->SetLabel(text);
        InvalidateControl(label);
    }
    if (CEdit* edit = GetEdit(axis)) {
        edit->SetWindowText(text);
    }
}

void CDPIValueSyncSettingDlg::RefreshSliders()
{
    ShowIndex(AxisX, true);
    ShowIndex(AxisY, true);
}

// Snaps the typed DPI to a step by the same rule as the single-axis dialog, then writes the
// snapped value back into the edit.
void CDPIValueSyncSettingDlg::ApplyTyped(Axis axis)
{
    if (CEdit* edit = GetEdit(axis)) {
        m_index[axis] = CDPIValueSettingDlg::FindStepForDpi(edit->GetWindowText(), m_nSteps);
    }
    ShowIndex(axis, true);
}

// Returns the axis whose edit has the keyboard focus, or -1 when neither has it.
int CDPIValueSyncSettingDlg::FocusedAxis() const
{
    for (const Axis axis : {AxisX, AxisY}) {
        const CEdit* edit = GetEdit(axis);
        if (edit != nullptr && edit->lineEdit() != nullptr && edit->lineEdit()->hasFocus()) {
            return axis;
        }
    }
    return -1;
}

LRESULT CDPIValueSyncSettingDlg::OnSliderNotify(Axis axis, LPARAM event)
{
    CSliderControl* slider = Slider(axis);
    if (slider == nullptr) {
        return 0;
    }
    if (event == SCE_DRAGGING || event == SCE_CLICKED) {
        m_index[axis] = Clamp(slider->m_stepIndex);
        ShowIndex(axis, false);
        if (event == SCE_CLICKED) {
            // The click event ends the hold on this slider.
            m_grabbed[axis] = false;
        }
    } else if (event == SCE_PRESSED) {
        // Records which slider was pressed, so that OnMouseMove knows which axis leads when the
        // two are tied. The focus moves as well, so a following Left or Right acts on this axis.
        m_grabbed[axis] = true;
        if (CEdit* edit = GetEdit(axis)) {
            edit->SetFocus();
        }
    }
    return 0;
}

void CDPIValueSyncSettingDlg::OnMouseMove(UINT flags, CPoint point)
{
    CDlgBase::OnMouseMove(flags, point);
    // Any state other than a plain left drag ends both holds, including a drag with Shift or Ctrl
    // down.
    if (flags != MK_LBUTTON) {
        m_grabbed[AxisX] = m_grabbed[AxisY] = false;
        return;
    }
    // Both sliders are offered the move, and only one whose DragTo succeeds updates its index.
    for (const Axis axis : {AxisX, AxisY}) {
        CSliderControl* slider = Slider(axis);
        if (slider != nullptr && slider->DragTo(flags, point.x, point.y)) {
            m_index[axis] = Clamp(slider->m_stepIndex);
            ShowIndex(axis, false);
        }
    }
    // Note: the tie follows the drags, so the other axis gets this move's step, not the last one.
    if (IsSynced() && m_index[AxisX] != m_index[AxisY]) {
        // Y leads only when it alone is held; otherwise X does. If Y is dragged from step 4 to 7
        // while X is at 4, X becomes 7. Without the grab flags X would lead and pull Y back to 4.
        const Axis moved = m_grabbed[AxisY] && !m_grabbed[AxisX] ? AxisY : AxisX;
        const Axis other = moved == AxisX ? AxisY : AxisX;
        m_index[other] = m_index[moved];
        ShowIndex(other, true);
    }
}

LRESULT CDPIValueSyncSettingDlg::OnSyncClicked(WPARAM, LPARAM lParam)
{
    // Checking the box copies X to Y, so the Y value is given up. Clearing it changes nothing, and
    // the axes keep their steps.
    if (lParam == SCE_CLICKED && IsSynced() && m_index[AxisX] != m_index[AxisY]) {
        m_index[AxisY] = m_index[AxisX];
        ShowIndex(AxisY, true);
    }
    return 0;
}

// Takes Enter, Left, Right and Esc before the edits see them; other keys go to the base class. Esc
// is swallowed, so it cannot close the dialog.
BOOL CDPIValueSyncSettingDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN) {
        return CDlgBase::PreTranslateMessage(msg);
    }
    const WPARAM key = msg->wParam;
    if (key == VK_ESCAPE) {
        return TRUE;
    }
    if (key != VK_RETURN && key != VK_LEFT && key != VK_RIGHT) {
        return CDlgBase::PreTranslateMessage(msg);
    }
    const int focused = FocusedAxis();
    // With no edit focused the key changes no index, but it is still consumed.
    if (focused >= 0) {
        const Axis axis = Axis(focused);
        const Axis other = axis == AxisX ? AxisY : AxisX;
        if (key == VK_RETURN) {
            ApplyTyped(axis);
        } else if (key == VK_LEFT && m_index[axis] > 0) {
            --m_index[axis];
        } else if (key == VK_RIGHT && m_index[axis] < m_nSteps - 1) {
            ++m_index[axis];
        }
        // The focused axis leads here. With Y focused at step 3 and synced, Right sets both axes
        // to 4.
        if (IsSynced()) {
            m_index[other] = m_index[axis];
        }
    }
    // Both axes are shown again, because the tie may have changed the other one. This rewrites
    // both edits from the indexes, so a number typed without Enter is replaced when an arrow key
    // is pressed.
    RefreshSliders();
    return TRUE;
}

LRESULT CDPIValueSyncSettingDlg::OnOkClicked(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    // Both edits are read before the bar is written, so numbers typed without Enter count. Each
    // axis is taken from its own edit.
    ApplyTyped(AxisX);
    ApplyTyped(AxisY);
    // A null bar is allowed; the dialog then ends with IDOK and stores nothing.
    if (m_pBar != nullptr) {
        m_pBar->SetStepIndex(m_index[AxisX]);
        m_pBar->SetStepIndexY(m_index[AxisY]);
    }
    ReleaseControlImages();
    EndDialog(IDOK);
    return 0;
}
