// The DPI panel's handlers, and what every control handler of the main window shares: the
// message map, the dirty marking and the message box.
#include "app/QuellixDlg.h"

#include "app/QuellixDlgHandlers.h"
#include "device/ApplyStep.h"
#include "dialogs/ColorPaletteDlg.h"
#include "dialogs/DPIValueSettingDlg.h"
#include "dialogs/DPIValueSyncSettingDlg.h"
#include "settings/DpiTables.h"
#include "skin/AttentionDlg.h"
#include "skin/CheckButton.h"
#include "skin/ColorSelectButton.h"
#include "skin/DPIRadioButton.h"
#include "skin/DPIValueShowControl.h"
#include "skin/VerticalSliderControl.h"
#include "skin/WndPopup.h"

#include <algorithm>

using handlers::CurrentProfile;

// The base is already in pixels and only the units are scaled; the sum is then truncated. Base 100
// with 7 units at a scale of 1.5 gives 110.5, so 110.
int handlers::Scaled(int base, float units)
{
    return int(float(base) + units * g_DpiScale);
}

// Each lambda copies the member pointer, so the caller's table may be a temporary one. It also
// holds this, so the registrations must not outlive the window.
void CQuellixDlg::MapMemberHandlers(std::span<const std::pair<UINT, MemberHandler>> handlers)
{
    for (const auto& [msg, handler] : handlers) {
        OnMessage(msg, [this, handler](WPARAM w, LPARAM l) { return (this->*handler)(w, l); });
    }
}

// The shared work of a radio button's handler. All radios of the set are repainted, not just the
// clicked one, because a choice concerns the whole set; ids without a control are skipped. The
// profile is stored before the group is marked, so the apply step finds the new values.
LRESULT CQuellixDlg::StoreRadioClick(LPARAM event, std::initializer_list<int> radios, DirtyGroup group)
{
    if (event != SCE_CLICKED) {
        return 0;
    }
    for (int id : radios) {
        if (CControlBase* radio = GetControl(id)) {
            InvalidateControl(radio);
        }
    }
    StoreControlsToProfile();
    MarkDirty(group);
    return 0;
}

// Called from the constructor, before any control exists. That works for the DPI handlers because
// they hold only this and a stage number and look the controls up when a message arrives.
void CQuellixDlg::MapControlHandlers()
{
    MapDpiHandlers();
    MapLightingHandlers();
    MapOptionHandlers();
    MapPointerHandlers();
    MapButtonHandlers();
    MapProfileHandlers();
}

void CQuellixDlg::MarkDirty(DirtyGroup group)
{
    if (ApplyStep* apply = Apply()) {
        apply->MarkDirty(group); // restarts TIMER_APPLY_SETTINGS with 20 ms
    }
}

// Uses SetDirty instead of the call that restarts the timer, so a stream of drag messages does not
// keep restarting it. The SCE_CLICKED branch of UpdateDpiFromSlider makes the full MarkDirty call.
void CQuellixDlg::MarkDirtyDuringDrag(DirtyGroup group)
{
    if (ApplyStep* apply = Apply()) {
        apply->SetDirty(group);
    }
}

// Both arguments are language text numbers, not strings. A messageBox hook, when set, replaces the
// modal box entirely.
void CQuellixDlg::ShowMessageBox(int title, int text)
{
    if (m_dialogs.messageBox) {
        m_dialogs.messageBox(title, text);
        return;
    }
    CAttentionDlg box(handlers::Text(title), handlers::Text(text), this);
    box.DoModal();
}

CRect CQuellixDlg::ScreenRect(const CRect& client) const
{
    CPoint topLeft(client.left, client.top);
    CPoint bottomRight(client.right, client.bottom);
    ClientToScreen(&topLeft);
    ClientToScreen(&bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

CRect CQuellixDlg::BesideList(const CRect& client, const CWnd* slot) const
{
    CRect rect = client;
    // The slot may still hold the address of a list that has been deleted, so IsAlive has to come
    // before the dynamic_cast, which reads the object. With no live list the rectangle is returned
    // unshifted.
    if (slot != nullptr && CMsgTarget::IsAlive(slot)) {
        if (const auto* list = dynamic_cast<const CWndPopup*>(slot)) {
            const CPoint shift = list->ScreenShift();
            rect.OffsetRect(shift.x, shift.y);
        }
    }
    return rect;
}

// On another monitor the result is the bottom edge in screen coordinates, not a distance: a work
// area from top 1080 to bottom 2120 gives 2120. The stored screen height serves when the work area
// is empty or begins at the start screen's origin.
int CQuellixDlg::ListScreenHeight() const
{
    const CRect area = GetMonitorWorkArea();
    const CPoint startScreen(m_services.screenOrigin.x(), m_services.screenOrigin.y());
    if (area.IsRectEmpty() || area.TopLeft() == startScreen) {
        return m_nScreenHeight;
    }
    return area.bottom;
}

void CQuellixDlg::MapDpiHandlers()
{
    // Each stage owns one id in every range, the range's first id plus k, so the ranges must lie
    // at least kDpiStages apart. k is captured by value because the loop variable changes.
    for (int k = 0; k < ProfileRecord::kDpiStages; ++k) {
        OnMessage(UINT(IDC_DPI_CHECK_FIRST + k), [this, k](WPARAM, LPARAM l) { return OnDpiEnable(k, l); });
        OnMessage(UINT(IDC_DPI_COLOUR_FIRST + k), [this, k](WPARAM, LPARAM l) { return OnDpiColor(k, l); });
        OnMessage(UINT(IDC_DPI_SLIDER_FIRST + k), [this, k](WPARAM w, LPARAM l) {
            UpdateDpiFromSlider(w, l, k);
            return LRESULT(0);
        });
        OnMessage(UINT(IDC_DPI_BAR_FIRST + k), [this, k](WPARAM, LPARAM l) {
            EditDpiValue(l, k);
            return LRESULT(0);
        });
        OnMessage(UINT(IDC_DPI_VALUE_FIRST + k), [this, k](WPARAM, LPARAM l) {
            if (l == SCE_CLICKED) {
                SelectDpiLevel(k);
            }
            return LRESULT(0);
        });
    }
}

LRESULT CQuellixDlg::OnDpiEnable(int k, LPARAM event)
{
    if (event != SCE_CLICKED) {
        return 0;
    }
    CCheckButton* checks[ProfileRecord::kDpiStages] = {};
    for (int i = 0; i < ProfileRecord::kDpiStages; ++i) {
        checks[i] = Control<CCheckButton>(IDC_DPI_CHECK_FIRST + i);
        // One missing box ends the handler before anything has been changed.
        if (checks[i] == nullptr) {
            return 0;
        }
    }
    // The button has already changed its check state, but the profile has not; the tests below
    // need both.
    const unsigned mask = CurrentProfile().DPIOffOnFlagValue; // as stored before this click
    // With mask 4 and k = 2, stage 2 is the only one on. Its check is put back and nothing is
    // stored.
    if (mask == (1u << k)) {
        // The last enabled level stays enabled.
        checks[k]->SetCheck(TRUE);
        InvalidateControl(checks[k]);
        return 0;
    }
    // Switching off the active stage moves on to the next enabled one, wrapping at the end. With
    // mask 5 (stages 0 and 2) and stage 0 switched off, stage 1 is passed over and stage 2 becomes
    // active. The test above ensures that another stage is enabled.
    if (!checks[k]->IsChecked() && m_nCurDpiLevel == k) {
        for (int i = 0; i < ProfileRecord::kDpiStages; ++i) {
            m_nCurDpiLevel = (m_nCurDpiLevel + 1) % ProfileRecord::kDpiStages;
            if ((mask >> m_nCurDpiLevel) & 1u) {
                break;
            }
        }
    }
    // Storing comes first: loading first would overwrite the new check state with the old profile.
    StoreControlsToProfile();
    LoadProfileToControls();
    MarkDirty(DirtyGroup::Performance);
    return 0;
}

LRESULT CQuellixDlg::OnDpiColor(int k, LPARAM event)
{
    if (event != SCE_CLICKED) {
        return 0;
    }
    ProfileRecord& profile = CurrentProfile();
    bool ok = false;
    if (m_dialogs.colorPalette) {
        ok = m_dialogs.colorPalette(profile, 1, k, 0);
    } else {
        // The dialog works on the profile itself, and the accepted colour is read back from
        // DPILevelIndication below. After a cancel the button is not refreshed and nothing is
        // marked.
        CColorPaletteDlg dialog(&profile, CColorPaletteDlg::StageColour, k, 0, 0, this);
        ok = dialog.DoModal() == IDOK;
    }
    if (!ok) {
        return 0;
    }
    if (auto* colour = Control<CColorSelectButton>(IDC_DPI_COLOUR_FIRST + k)) {
        colour->m_color = profile.DPILevelIndication[size_t(k)];
        InvalidateControl(colour);
    }
    MarkDirty(DirtyGroup::Performance);
    return 0;
}

void CQuellixDlg::UpdateDpiFromSlider(WPARAM position, LPARAM event, int k)
{
    auto* value = Control<CDPIRadioButton>(IDC_DPI_VALUE_FIRST + k);
    // This lambda uses value without a check, so both callers test the pointer first.
    const auto store = [&](int index) {
        value->m_dpiStep = DpiStepValue(index); // 0 for a step the sensor lacks
        CurrentProfile().XYSettingValueX[size_t(k)] = uint16_t(index);
        InvalidateControl(value);
    };
    // On a click the slider's own value counts and the position argument is ignored; during a drag
    // the position comes from the message.
    if (event == SCE_CLICKED) {
        const auto* slider = Control<CVerticalSliderControl>(IDC_DPI_SLIDER_FIRST + k);
        if (slider != nullptr && value != nullptr) {
            store(slider->GetValue());
        }
        MarkDirty(DirtyGroup::Performance);
    } else if (event == SCE_DRAGGING) {
        // The sensor's steps bound the position; a stray message cannot store beyond them.
        const int steps = std::max(DpiStepCount(), 1);
        // position is unsigned, so a negative number arrives as a huge one and fails this test
        // too. With 20 steps, 19 is stored and 20 is dropped.
        if (value != nullptr && position < WPARAM(steps)) {
            store(int(position));
        }
        MarkDirtyDuringDrag(DirtyGroup::Performance);
    }
}

void CQuellixDlg::EditDpiValue(LPARAM event, int k)
{
    if (event != SCE_CLICKED) {
        return;
    }
    auto* bar = Control<CDPIValueShowControl>(IDC_DPI_BAR_FIRST + k);
    if (bar == nullptr) {
        return;
    }
    // Read once before the dialog opens, so that the choice of dialog and the way its result is
    // stored agree even if the sensor's state changes meanwhile.
    const bool separateXY = g_SensorHasSeparateXY;
    const int steps = std::max(DpiStepCount(), 1);
    bool ok = false;
    if (m_dialogs.dpiValue) {
        ok = m_dialogs.dpiValue(bar, steps, separateXY);
    } else if (separateXY) {
        CDPIValueSyncSettingDlg dialog(bar, steps, this);
        ok = dialog.DoModal() == IDOK;
    } else {
        CDPIValueSettingDlg dialog(bar, steps, this);
        ok = dialog.DoModal() == IDOK;
    }
    if (!ok) {
        return;
    }
    InvalidateControl(bar);
    if (auto* value = Control<CDPIRadioButton>(IDC_DPI_VALUE_FIRST + k)) {
        const int x = bar->GetStepIndex();
        ProfileRecord& profile = CurrentProfile();
        value->m_dpiStep = DpiStepValue(x);
        profile.XYSettingValueX[size_t(k)] = uint16_t(x);
        // Without separate axes Y follows X: step 12 is stored for both.
        profile.XYSettingValueY[size_t(k)] = uint16_t(separateXY ? bar->GetStepIndexY() : x);
        InvalidateControl(value);
    }
    MarkDirty(DirtyGroup::Performance);
}

void CQuellixDlg::SelectDpiLevel(int k)
{
    // A click on the active stage ends here, so it causes no new apply.
    if (k == m_nCurDpiLevel) {
        return;
    }
    // Set before the two calls below, so that both work with the new level.
    m_nCurDpiLevel = k;
    StoreControlsToProfile();
    LoadProfileToControls();
    MarkDirty(DirtyGroup::Performance);
}
