// The polling-rate, option, power, debounce, lift-off and pointer-panel handlers.
#include "app/QuellixDlg.h"

#include "app/Messages.h"
#include "app/PanelRules.h"
#include "app/QuellixDlgHandlers.h"
#include "device/ApplyStep.h"
#include "dialogs/ComboPollingRatePopup.h"
#include "skin/CheckButton.h"
#include "skin/ComboButton.h"
#include "skin/PowerManageButton.h"
#include "skin/RadioButton.h"
#include "skin/SliderControl.h"
#include "skin/StaticText.h"

using handlers::CurrentProfile;

namespace {

// The position in this list is also the byte stored in the profile, so the order must not change:
// 3 stands for 1000HZ.
constexpr const char16_t* kRateNames[] = {u"125HZ", u"250HZ", u"500HZ", u"1000HZ", u"2000HZ", u"4000HZ", u"8000HZ"};

// Stores name and value together so that they cannot disagree: index 4 gives "2000HZ" and {4, 0,
// 0}. The index is not checked and must be 0 to 6; ApplyPollingRate4 passes 0 to 3 and
// ApplyPollingRate7 passes 0 to 6.
void StoreRate(int index)
{
    ProfileRecord& r = CurrentProfile();
    r.PollingRateName = kRateNames[index];
    r.PollingRateValue = {uint8_t(index), 0, 0};
}

/// A slider with a value text: its text, the label of a position and the group it marks.
struct ValueSlider
{
    int slider;
    int text;
    DirtyGroup group;
    // Receives the slider's position counted from 0; each label function decides whether to add 1.
    QString (*label)(int position);
};

// The slider counts from 0 but the shown number from 1, so the first position reads as 1.
QString PowerDownLabel(int p)
{
    return QString::fromStdU16String(PowerSliderText(LanguageText(266), p + 1, LanguageText(267)));
}

QString RgbOffLabel(int p)
{
    return QString::fromStdU16String(PowerSliderText(LanguageText(269), p + 1, LanguageText(267)));
}

// Unlike the other labels this one shows the position unchanged, so the leftmost position reads
// "0ms".
QString DebounceLabel(int p)
{
    return QStringLiteral("%1ms").arg(p);
}

QString PlusOneLabel(int p)
{
    return QString::number(p + 1);
}

// MapOptionHandlers registers each row and OnValueSlider looks it up again by slider id, so
// neither needs new code when a row is added. The group also decides the order of storing and
// marking on release.
const ValueSlider kValueSliders[] = {
    {IDC_POWER_DOWN_SLIDER, IDC_POWER_DOWN_TEXT, DirtyGroup::Power, &PowerDownLabel},
    {IDC_RGB_OFF_SLIDER, IDC_RGB_OFF_TEXT, DirtyGroup::Power, &RgbOffLabel},
    {IDC_DEBOUNCE_SLIDER, IDC_DEBOUNCE_TEXT, DirtyGroup::Performance, &DebounceLabel},
    {IDC_SCROLL_SPEED_SLIDER, IDC_SCROLL_SPEED_TEXT, DirtyGroup::Pointer, &PlusOneLabel},
    {IDC_POINTER_SPEED_SLIDER, IDC_POINTER_SPEED_TEXT, DirtyGroup::Pointer, &PlusOneLabel},
    {IDC_DOUBLE_CLICK_SLIDER, IDC_DOUBLE_CLICK_TEXT, DirtyGroup::Pointer, &PlusOneLabel},
};

// Returns null for an id that is not in the table; otherwise the pointer stays valid, as the table
// lives as long as the program.
const ValueSlider* FindValueSlider(int id)
{
    for (const ValueSlider& s : kValueSliders) {
        if (s.slider == id) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace

void CQuellixDlg::MapOptionHandlers()
{
    // The handlers of the rate buttons do not capture which button was clicked, because
    // ApplyPollingRate4 and ApplyPollingRate7 read the choice from g_RadioFlags.
    for (int i = 0; i < 4; ++i) {
        OnMessage(UINT(IDC_POLLING_RATE_FIRST + i), [this](WPARAM, LPARAM l) {
            if (l == SCE_CLICKED) {
                ApplyPollingRate4();
            }
            return LRESULT(0);
        });
    }
    for (int i = 0; i < 7; ++i) {
        OnMessage(UINT(IDC_POLLING_RATE7_FIRST + i), [this](WPARAM, LPARAM l) {
            if (l == SCE_CLICKED) {
                ApplyPollingRate7();
            }
            return LRESULT(0);
        });
    }
    for (int id : {IDC_MOVE_LIGHTING_CHECK, IDC_MOTION_WAKEUP_CHECK, IDC_ANGLE_SNAP_CHECK, IDC_MOTION_SYNC_CHECK,
                   IDC_RIPPLE_CHECK}) {
        OnMessage(UINT(id), [this, id](WPARAM, LPARAM l) { return OnOptionCheck(id, l); });
    }
    // The id is copied into the lambda, and OnValueSlider finds the row by it.
    for (const ValueSlider& s : kValueSliders) {
        const int id = s.slider;
        OnMessage(UINT(id), [this, id](WPARAM w, LPARAM l) { return OnValueSlider(id, w, l); });
    }
    for (int id : {IDC_SCROLL_LINES, IDC_SCROLL_PAGE}) {
        OnMessage(UINT(id), [this, id](WPARAM, LPARAM l) { return OnScrollModeRadio(id, l); });
    }
    const std::pair<UINT, MemberHandler> handlers[] = {
        {IDC_POWER_DIAL, &CQuellixDlg::OnPowerManageButton},
        {IDC_TILT_SPEED_SLIDER, &CQuellixDlg::OnTiltSpeedSlider},
        {IDC_LIFT_OFF_1, &CQuellixDlg::OnLiftOffClicked},
        {IDC_LIFT_OFF_2, &CQuellixDlg::OnLiftOffClicked},
        {IDC_ACCELERATION_CHECK, &CQuellixDlg::OnAccelerationCheck},
        {WM_POLLING_COMBO_NOTIFY, &CQuellixDlg::OnPollingComboNotify},
        {WM_POLLING_POPUP_RESULT, &CQuellixDlg::OnPollingPopupResult},
        {WM_POLLING_POPUP_CLOSED, &CQuellixDlg::OnPollingPopupClosed},
    };
    MapMemberHandlers(handlers);
}

// Turns the one set bit into a rate index: 0x40000 gives index 2, which is 500HZ. The last button,
// no bit at all and several bits together all end in the default, index 3 or 1000HZ.
void CQuellixDlg::ApplyPollingRate4()
{
    // The four buttons hold bits 16 to 19; the group's value is taken as a whole.
    int index = 3;
    switch (g_RadioFlags & 0xF0000u) {
    case 0x10000u:
        index = 0;
        break;
    case 0x20000u:
        index = 1;
        break;
    case 0x40000u:
        index = 2;
        break;
    default:
        break;
    }
    StoreRate(index);
    MarkDirty(DirtyGroup::Performance);
    // Comes after StoreRate, so the controls are filled from the rate just stored.
    LoadProfileToControls();
}

// Works like ApplyPollingRate4 on bits 0 to 6: 0x08 gives index 3, 1000HZ. Here the last button,
// and any value that is not exactly one bit, ends in index 6, 8000HZ.
void CQuellixDlg::ApplyPollingRate7()
{
    int index = 6;
    switch (g_RadioFlags & 0x7Fu) {
    case 0x01u:
        index = 0;
        break;
    case 0x02u:
        index = 1;
        break;
    case 0x04u:
        index = 2;
        break;
    case 0x08u:
        index = 3;
        break;
    case 0x10u:
        index = 4;
        break;
    case 0x20u:
        index = 5;
        break;
    default:
        break;
    }
    StoreRate(index);
    MarkDirty(DirtyGroup::Performance);
    LoadProfileToControls();
}

// Writes the new state of one check box into the profile and marks the group that carries the
// option. Three of the five options share the Sensor group. The controls are reloaded afterwards;
// an id outside the switch changes nothing and skips the reload.
LRESULT CQuellixDlg::OnOptionCheck(int id, LPARAM event)
{
    if (event != SCE_CLICKED) {
        return 0;
    }
    ProfileRecord& r = CurrentProfile();
    // The event arrives as a click, and the box's state is read here as the value to store, so the
    // box must have toggled before it reports the click.
    const int32_t on = IsChecked(id) ? 1 : 0;
    switch (id) {
    case IDC_MOVE_LIGHTING_CHECK:
        r.SetMoveLightingOnOffMode(on);
        MarkDirty(DirtyGroup::Power);
        break;
    case IDC_MOTION_WAKEUP_CHECK:
        r.SetMotionWakeup(on);
        MarkDirty(DirtyGroup::MotionWakeup);
        break;
    case IDC_ANGLE_SNAP_CHECK:
        r.SetAngleSnap(on);
        MarkDirty(DirtyGroup::Sensor);
        break;
    case IDC_MOTION_SYNC_CHECK:
        r.SetMotionSync(on);
        MarkDirty(DirtyGroup::Sensor);
        break;
    case IDC_RIPPLE_CHECK:
        r.SetRippleControl(on);
        MarkDirty(DirtyGroup::Sensor);
        break;
    default:
        return 0;
    }
    LoadProfileToControls();
    return 0;
}

// Puts the time straight into the profile instead of going through StoreControlsToProfile, and
// then reloads the controls from the profile.
LRESULT CQuellixDlg::OnPowerManageButton(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    if (const auto* dial = Control<CPowerManageButton>(IDC_POWER_DIAL)) {
        CurrentProfile().SetPowerDownTime(dial->m_position + 2); // positions 1 .. 8 are 3 .. 10 minutes
    }
    MarkDirty(DirtyGroup::Power);
    LoadProfileToControls();
    return 0;
}

// Shared by the six sliders of kValueSliders. During a drag the position comes in wParam and on
// release from the slider itself; both times the text follows and the controls are stored.
// Position 4 reads as 5 on the pointer speed slider but as "4ms" on the debounce slider.
LRESULT CQuellixDlg::OnValueSlider(int id, WPARAM wParam, LPARAM lParam)
{
    const ValueSlider* s = FindValueSlider(id);
    if (s == nullptr) {
        return 0;
    }
    const auto* slider = Control<CSliderControl>(id);
    // Pointer sliders are treated differently on release: their group is marked before the
    // controls are stored, and only if the slider exists. The other groups are stored first and
    // then marked.
    const bool pointer = s->group == DirtyGroup::Pointer;
    if (lParam == SCE_CLICKED) {
        // The label is set only if both the slider and its text control exist.
        if (slider != nullptr && GetControl(s->text) != nullptr) {
            SetStaticLabel(s->text, s->label(slider->m_stepIndex));
        }
        if (pointer) {
            if (slider != nullptr) {
                MarkDirty(s->group);
            }
            StoreControlsToProfile();
        } else {
            StoreControlsToProfile();
            MarkDirty(s->group);
        }
    } else if (lParam == SCE_DRAGGING) {
        SetStaticLabel(s->text, s->label(int(wParam)));
        StoreControlsToProfile();
        MarkDirtyDuringDrag(s->group);
    }
    return 0;
}

LRESULT CQuellixDlg::OnTiltSpeedSlider(WPARAM, LPARAM lParam)
{
    if (lParam == SCE_CLICKED) {
        StoreControlsToProfile();
    }
    return 0;
}

LRESULT CQuellixDlg::OnLiftOffClicked(WPARAM, LPARAM lParam)
{
    return StoreRadioClick(lParam, {IDC_LIFT_OFF_1, IDC_LIFT_OFF_2}, DirtyGroup::Performance);
}

// Marks the group before storing, the same order OnValueSlider uses for the pointer sliders.
LRESULT CQuellixDlg::OnAccelerationCheck(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    MarkDirty(DirtyGroup::Pointer);
    StoreControlsToProfile();
    return 0;
}

// A click changes both buttons of the pair, so both are redrawn. The scroll speed slider is
// disabled while whole pages are scrolled and enabled again for lines.
LRESULT CQuellixDlg::OnScrollModeRadio(int id, LPARAM event)
{
    if (event != SCE_CLICKED) {
        return 0;
    }
    for (int radio : {IDC_SCROLL_LINES, IDC_SCROLL_PAGE}) {
        if (CControlBase* c = GetControl(radio)) {
            InvalidateControl(c);
        }
    }
    StoreControlsToProfile();
    if (CControlBase* scroll = GetControl(IDC_SCROLL_SPEED_SLIDER)) {
        scroll->SetDisabled(id == IDC_SCROLL_PAGE ? TRUE : FALSE);
        InvalidateControl(scroll);
    }
    MarkDirty(DirtyGroup::Pointer);
    return 0;
}

// Opens the rate list under the button. wParam is the button's id and travels with the popup, so
// that the result and closed handlers find the same button again.
LRESULT CQuellixDlg::OnPollingComboNotify(WPARAM wParam, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    auto* combo = Control<CComboButton>(int(wParam));
    if (combo == nullptr) {
        return 0;
    }
    combo->m_highlightHeld = TRUE;
    auto* list = new CComboPollingRatePopup();
    const CRect r = combo->GetRect();
    // Closes an earlier popup while m_pPopupMain still points to it, before the new list takes its
    // place.
    ClosePopupMain();
    m_pPopupMain = list;
    list->Create(this, ScreenRect(CRect(r.left, r.bottom, r.left + 300, r.bottom + 300)), WM_POLLING_POPUP_RESULT,
                 wParam);
    return 0;
}

// Ignores a message without a button or a record. The record is read again after ClosePopupMain,
// so the sender has to keep it valid until the handler returns. Unlike the lighting result,
// nothing is reloaded or marked here; the choice goes on to SetPollingRate.
LRESULT CQuellixDlg::OnPollingPopupResult(WPARAM wParam, LPARAM lParam)
{
    auto* combo = wParam != 0 ? Control<CComboButton>(int(wParam)) : nullptr;
    const auto* result = reinterpret_cast<const KeyFunctionResult*>(lParam);
    if (combo == nullptr || result == nullptr) {
        return 0;
    }
    combo->m_highlightHeld = FALSE;
    ClosePopupMain();
    combo->SetValueText(result->text);
    const uint8_t rate[3] = {result->type, result->param1, result->param2};
    SetPollingRate(int(wParam), result->text, rate);
    return 0;
}

// Reacts only to the closing of a rate list. It takes back the highlight that OnPollingComboNotify
// set and leaves the stored rate as it is.
LRESULT CQuellixDlg::OnPollingPopupClosed(WPARAM wParam, LPARAM lParam)
{
    if (lParam != PK_POLLING) {
        return 0;
    }
    if (auto* combo = Control<CComboButton>(int(wParam))) {
        combo->m_highlightHeld = FALSE;
        InvalidateControl(combo);
        ClosePopupMain();
    }
    return 0;
}
