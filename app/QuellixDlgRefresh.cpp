/*
 * Moves settings between the current profile record and the main window's controls, in both
 * directions. Loading fills the controls from the record panel by panel and clamps slider values
 * on the way; storing reads them back into the same record. Radio choices are not kept in the
 * buttons but as bits in the shared g_RadioFlags. Controls may be absent, so the helpers skip
 * missing ones and storing mostly leaves the matching value alone. The last three methods write a
 * popup's choice straight into the record, and the window shows it only after a refresh.
 */
#include "app/QuellixDlg.h"

#include "app/PanelRules.h"
#include "settings/ConfigTable.h"
#include "settings/DpiTables.h"
#include "settings/Language.h"
#include "settings/ProfileRecord.h"
#include "settings/TextParse.h"
#include "skin/CheckButton.h"
#include "skin/ColorSelectButton.h"
#include "skin/ColorSelectCheckButton.h"
#include "skin/ComboButton.h"
#include "skin/DPIRadioButton.h"
#include "skin/DPIValueShowControl.h"
#include "skin/PowerManageButton.h"
#include "skin/RadioButton.h"
#include "skin/SliderControl.h"
#include "skin/StaticText.h"

#include <algorithm>

namespace {

constexpr COLORREF kDpiValueGrey = 0xB4B4B4;
// A COLORREF keeps red in its lowest byte, so this is red and not blue.
constexpr COLORREF kDpiValueCurrent = 0x0000FF; // RGB(255, 0, 0)
constexpr int kModeCount = LightingSettings::kModeCount;

// Settings are kept as text in the record, so each use parses the string again.
int Pair(const ProfileRecord& r, ProfileRecord::Pair pair)
{
    return ParseDecimal(r.pairs[pair].value);
}

QString Q(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

/// Selects `id` in its radio group of g_RadioFlags.
void SelectRadio(int id)
{
    // `mask` covers the whole group and `bit` one radio in it. With flags 1101, mask 0110 and bit
    // 0010 the result is 1011: the group is cleared first, and the other groups keep their bits.
    // An id outside the groups changes nothing.
    uint32_t bit = 0;
    uint32_t mask = 0;
    if (RadioBitOf(id, &bit, &mask)) {
        g_RadioFlags = (g_RadioFlags & ~mask) | bit;
    }
}

bool RadioSelected(int id)
{
    uint32_t bit = 0;
    uint32_t mask = 0;
    return RadioBitOf(id, &bit, &mask) && (g_RadioFlags & bit) != 0;
}

/// True when the group of `id` holds that radio and no other.
bool RadioGroupHoldsOnly(int id)
{
    uint32_t bit = 0;
    uint32_t mask = 0;
    // Stricter than RadioSelected: if two bits of the group are set, RadioSelected is true for
    // both ids and this is false for both.
    return RadioBitOf(id, &bit, &mask) && (g_RadioFlags & mask) == bit;
}

} // namespace

void CQuellixDlg::SetStaticLabel(int id, const QString& text)
{
    if (auto* label = Control<CStaticText>(id)) {
        label->SetLabel(text);
        InvalidateControl(label);
    }
}

// The clamped position can differ from `value`, so callers that show the number read it back with
// SliderPosition.
void CQuellixDlg::SetSliderPosition(int id, int value)
{
    if (auto* slider = Control<CSliderControl>(id)) {
        slider->SetPos(ClampSliderPosition(value, slider->StepCount()));
        InvalidateControl(slider);
    }
}

// A missing slider gives 0, the same as the first step. Where the difference matters, as in
// StoreControlsToProfile, test GetControl first.
int CQuellixDlg::SliderPosition(int id) const
{
    const auto* slider = Control<CSliderControl>(id);
    return slider != nullptr ? slider->m_stepIndex : 0;
}

void CQuellixDlg::SetChecked(int id, bool checked)
{
    if (auto* check = Control<CCheckButton>(id)) {
        check->SetCheck(checked ? TRUE : FALSE);
    }
}

// A missing box reads as unchecked, so storing code has to test for the control before it trusts a
// false.
bool CQuellixDlg::IsChecked(int id) const
{
    const auto* check = Control<CCheckButton>(id);
    return check != nullptr && check->IsChecked();
}

void CQuellixDlg::LoadProfileToControls()
{
    const int p = g_ConfigTable.CurrentProfileIndex(); // a damaged entry shows profile 0
    g_CurrentProfile = p;
    // These copies are the raw table values. The tabs below use a clamped count and checked
    // indices instead, so a damaged count of 9 shows five tabs and -1 shows none.
    m_nShowCount = g_ConfigTable.GetProfileShowCount();
    for (int i = 0; i < 5; ++i) {
        m_anShowList[i] = g_ConfigTable.GetProfileShowList(i);
    }
    const ProfileRecord& r = g_Profiles[size_t(p)];

    const int shown = std::clamp(m_nShowCount, 0, 5);
    for (int i = 0; i < 5; ++i) {
        // Position `i` picks the tab of the record shown there. With order 3, 0, 1, 2, 4 and a
        // count of 2, tabs 3 and 0 are visible.
        SetVisibleIfPresent(IDC_PROFILE_TAB_FIRST + g_ConfigTable.ProfileShowListIndex(i), i < shown);
    }

    RefreshProfileNames(p);
    RefreshKeyNames(p);
    RefreshDpiPanel(p);
    RefreshPollingPanel(p);
    RefreshLightingPanel(p);

    // Any value but 1, unreadable text included, selects the second radio; storing writes 1 or 2
    // back.
    SelectRadio(Pair(r, ProfileRecord::LiftDetectionHeight) == 1 ? IDC_LIFT_OFF_1 : IDC_LIFT_OFF_2);

    SetSliderPosition(IDC_DEBOUNCE_SLIDER, Pair(r, ProfileRecord::KeyDebounce));
    // The debounce position is the number of milliseconds itself, with no shift by one.
    SetStaticLabel(IDC_DEBOUNCE_TEXT, QStringLiteral("%1ms").arg(SliderPosition(IDC_DEBOUNCE_SLIDER)));

    const bool page = Pair(r, ProfileRecord::ScrollWheelPageEnable) == 1;
    SelectRadio(page ? IDC_SCROLL_PAGE : IDC_SCROLL_LINES);
    // The line speed has no effect on page scrolling, so its slider is disabled in that mode.
    if (CControlBase* scroll = GetControl(IDC_SCROLL_SPEED_SLIDER)) {
        scroll->SetDisabled(page ? TRUE : FALSE);
    }

    SetChecked(IDC_MOVE_LIGHTING_CHECK, Pair(r, ProfileRecord::MoveLightingOnOffMode) == 1);
    SetChecked(IDC_MOTION_WAKEUP_CHECK, Pair(r, ProfileRecord::MotionWakeup) == 1);
    SetChecked(IDC_ANGLE_SNAP_CHECK, Pair(r, ProfileRecord::AngleSnap) == 1);
    SetChecked(IDC_MOTION_SYNC_CHECK, Pair(r, ProfileRecord::MotionSync) == 1);
    SetChecked(IDC_RIPPLE_CHECK, Pair(r, ProfileRecord::RippleControl) == 1);

    // The value texts follow the (clamped) slider positions.
    SetSliderPosition(IDC_POWER_DOWN_SLIDER, Pair(r, ProfileRecord::PowerDownTime) - 1);
    // Times count from 1 and positions from 0: a stored 5 becomes position 4 and is shown as 5
    // again. StoreControlsToProfile adds the one back.
    SetStaticLabel(IDC_POWER_DOWN_TEXT,
                   Q(PowerSliderText(LanguageText(266), SliderPosition(IDC_POWER_DOWN_SLIDER) + 1, LanguageText(267))));
    SetSliderPosition(IDC_RGB_OFF_SLIDER, Pair(r, ProfileRecord::RgbOffTime) - 1);
    SetStaticLabel(IDC_RGB_OFF_TEXT,
                   Q(PowerSliderText(LanguageText(269), SliderPosition(IDC_RGB_OFF_SLIDER) + 1, LanguageText(267))));

    // A text id of 0 marks a slider without a value text, here the tilt speed.
    const std::pair<int, std::pair<int, ProfileRecord::Pair>> pointer[] = {
        {IDC_SCROLL_SPEED_SLIDER, {IDC_SCROLL_SPEED_TEXT, ProfileRecord::ScrollWheelSpeed}},
        {IDC_TILT_SPEED_SLIDER, {0, ProfileRecord::TiltSpeed}},
        {IDC_POINTER_SPEED_SLIDER, {IDC_POINTER_SPEED_TEXT, ProfileRecord::PointerSpeed}},
        {IDC_DOUBLE_CLICK_SLIDER, {IDC_DOUBLE_CLICK_TEXT, ProfileRecord::DoubleClickSpeed}},
    };
    for (const auto& [slider, text] : pointer) {
        SetSliderPosition(slider, Pair(r, text.second));
        if (text.first != 0) {
            SetStaticLabel(text.first, QString::number(SliderPosition(slider) + 1));
        }
    }
    SetChecked(IDC_ACCELERATION_CHECK, Pair(r, ProfileRecord::AccelerationEnable) == 1);

    // Not every setter above repaints its control, so the whole window is redrawn once at the end.
    Invalidate(TRUE);
}

void CQuellixDlg::RefreshProfileNames(int profile)
{
    if (auto* combo = Control<CComboButton>(IDC_PROFILE_COMBO)) {
        combo->SetValueText(Q(g_Profiles[size_t(profile)].pairs[ProfileRecord::ProfileName].value));
    }
    // The tabs carry the names of all five records, hidden ones included, so a tab that becomes
    // visible later already has its text.
    for (int n = 0; n < 5; ++n) {
        if (CControlBase* tab = GetControl(IDC_PROFILE_TAB_FIRST + n)) {
            tab->SetText(Q(g_Profiles[size_t(n)].pairs[ProfileRecord::ProfileName].value));
        }
    }
}

void CQuellixDlg::RefreshKeyNames(int profile)
{
    for (int k = 0; k < ProfileRecord::kKeyCount; ++k) {
        if (auto* combo = Control<CComboButton>(IDC_KEY_COMBO_FIRST + k)) {
            combo->SetValueText(Q(g_Profiles[size_t(profile)].keys[size_t(k)].name));
        }
    }
}

void CQuellixDlg::RefreshDpiPanel(int profile)
{
    const ProfileRecord& r = g_Profiles[size_t(profile)];
    // Bit k switches stage k on: a mask of 5 enables stages 0 and 2.
    const unsigned mask = r.DPIOffOnFlagValue;
    // At least 1, so that `steps - 1` below cannot become negative when there is no step table.
    const int steps = std::max(DpiStepCount(), 1);
    // Remembered here because StoreControlsToProfile takes the level from this member and not from
    // a control.
    m_nCurDpiLevel = r.CurrentDPILevelValue;
    for (int k = 0; k < ProfileRecord::kDpiStages; ++k) {
        const bool enabled = (mask >> k) & 1u;
        SetChecked(IDC_DPI_CHECK_FIRST + k, enabled);
        if (auto* value = Control<CDPIRadioButton>(IDC_DPI_VALUE_FIRST + k)) {
            value->m_textColor = k == m_nCurDpiLevel ? kDpiValueCurrent : kDpiValueGrey;
            value->m_dpiStep = DpiStepValue(r.XYSettingValueX[size_t(k)]); // 0 for a step the sensor lacks
            value->SetDisabled(enabled ? FALSE : TRUE);
        }
        if (auto* colour = Control<CColorSelectButton>(IDC_DPI_COLOUR_FIRST + k)) {
            colour->m_color = r.DPILevelIndication[size_t(k)];
            InvalidateControl(colour);
        }
        if (auto* bar = Control<CDPIValueShowControl>(IDC_DPI_BAR_FIRST + k)) {
            bar->SetStepCount(steps);
            // Limits only what the bar shows: index 200 with 100 steps is drawn at 99, and the
            // record keeps its 200.
            bar->SetStepIndex(std::min(int(r.XYSettingValueX[size_t(k)]), steps - 1));
            bar->SetStepIndexY(std::min(int(r.XYSettingValueY[size_t(k)]), steps - 1));
        }
    }
}

void CQuellixDlg::RefreshPollingPanel(int profile)
{
    const ProfileRecord& r = g_Profiles[size_t(profile)];
    if (auto* combo = Control<CComboButton>(IDC_POLLING_COMBO)) {
        combo->SetValueText(Q(r.PollingRateName));
    }
    const int button = PollingButtonForRate(r.PollingRateValue[0]);
    SelectRadio(IDC_POLLING_RATE_FIRST + button);
    // The window has two sets of rate buttons. The set of seven is hidden and the set of four
    // shown, with a caption only under the selected rate.
    for (int i = 0; i < 7; ++i) {
        SetShowIfPresent(IDC_POLLING_RATE7_FIRST + i, FALSE);
        SetShowIfPresent(IDC_POLLING_CAPTION7_FIRST + i, FALSE);
    }
    for (int i = 0; i < 4; ++i) {
        SetShowIfPresent(IDC_POLLING_RATE_FIRST + i, TRUE);
        SetShowIfPresent(IDC_POLLING_CAPTION_FIRST + i, i == button ? TRUE : FALSE);
    }
}

void CQuellixDlg::RefreshLightingPanel(int profile)
{
    const LightingSettings& l = g_Profiles[size_t(profile)].lighting;
    const int m = l.Lighting1ModeValue[0];
    // A mode the arrays have no entry for (a damaged file or a strange report) reads nothing.
    const bool known = m < kModeCount;
    // Visibility is changed only while the panel is open; otherwise a refresh would bring up rows
    // of a closed panel.
    const auto* header = Control<CCheckButton>(IDC_HEADER_LIGHTING);
    const bool open = header != nullptr && header->IsChecked();

    if (auto* combo = Control<CComboButton>(IDC_LIGHTING_COMBO)) {
        combo->SetValueText(Q(l.Lighting1Name));
        if (open) {
            combo->SetVisible(TRUE);
        }
    }
    if (known) {
        // All eight colours are loaded even though the table below shows at most the first two.
        for (int i = 0; i < 8; ++i) {
            if (auto* c = Control<CColorSelectCheckButton>(IDC_LIGHTING_COLOUR_FIRST + i)) {
                c->m_color = l.Lighting1FixedColor[size_t(m)][size_t(i)];
                c->m_selected = l.Lighting1ColorSelected[size_t(m)][size_t(i)] != 0 ? 1 : 0;
                InvalidateControl(c);
            }
        }
    }
    if (open) {
        const LightingRows rows = LightingRowsForMode(m);
        // Colours 2 to 7 are listed with false so that they are hidden explicitly for every mode.
        const std::pair<int, bool> visibility[] = {
            {IDC_LIGHTING_COLOUR_LABEL, rows.colourLabel},
            {IDC_LIGHTING_COLOUR_FIRST, rows.colour0},
            {IDC_LIGHTING_COLOUR_FIRST + 1, rows.colour1},
            {IDC_LIGHTING_COLOUR_FIRST + 2, false},
            {IDC_LIGHTING_COLOUR_FIRST + 3, false},
            {IDC_LIGHTING_COLOUR_FIRST + 4, false},
            {IDC_LIGHTING_COLOUR_FIRST + 5, false},
            {IDC_LIGHTING_COLOUR_FIRST + 6, false},
            {IDC_LIGHTING_COLOUR_FIRST + 7, false},
            {IDC_BRIGHTNESS_BAR, rows.brightnessBar},
            {IDC_SPEED_BAR, rows.speedBar},
            {IDC_SPEED_SLIDER, rows.speedRow},
            {IDC_SPEED_TEXT, rows.speedRow},
            {IDC_SPEED_LABEL, rows.speedRow},
            {IDC_BRIGHTNESS_SLIDER, rows.brightnessRow},
            {IDC_BRIGHTNESS_TEXT, rows.brightnessRow},
            {IDC_BRIGHTNESS_LABEL, rows.brightnessRow},
            {IDC_DIRECTION_UP, rows.direction},
            {IDC_DIRECTION_DOWN, rows.direction},
            {IDC_DIRECTION_LABEL, rows.direction},
        };
        for (const auto& [id, visible] : visibility) {
            SetVisibleIfPresent(id, visible ? TRUE : FALSE);
        }
    }
    if (known) {
        // Speed, brightness and direction are held per mode, so the same controls show other
        // values once the mode changes.
        SetSliderPosition(IDC_SPEED_SLIDER, l.Lighting1Speed[size_t(m)]);
        SetStaticLabel(IDC_SPEED_TEXT, QString::number(SliderPosition(IDC_SPEED_SLIDER) + 1));
        SetSliderPosition(IDC_BRIGHTNESS_SLIDER, l.Lighting1Brightness[size_t(m)]);
        SetStaticLabel(IDC_BRIGHTNESS_TEXT, Q(BrightnessText(SliderPosition(IDC_BRIGHTNESS_SLIDER))));
        SelectRadio(l.Lighting1Direction[size_t(m)] != 0 ? IDC_DIRECTION_UP : IDC_DIRECTION_DOWN);
    }
}

// The reverse of LoadProfileToControls, for the current profile only. It changes the record in
// memory and saves no file. A value whose control is missing stays as it was, except for the DPI
// level and the debounce time, which are written regardless.
void CQuellixDlg::StoreControlsToProfile()
{
    const int p = g_ConfigTable.CurrentProfileIndex();
    g_CurrentProfile = p;
    ProfileRecord& r = g_Profiles[size_t(p)];

    if (GetControl(IDC_SCROLL_PAGE) != nullptr) {
        r.SetScrollWheelPageEnable(RadioSelected(IDC_SCROLL_PAGE) ? 1 : 0);
    }

    // Each box is paired with its setter, and a box that does not exist must not write the 0 that
    // IsChecked would give for it.
    const std::pair<int, void (ProfileRecord::*)(int32_t)> checks[] = {
        {IDC_MOVE_LIGHTING_CHECK, &ProfileRecord::SetMoveLightingOnOffMode},
        {IDC_MOTION_WAKEUP_CHECK, &ProfileRecord::SetMotionWakeup},
        {IDC_ANGLE_SNAP_CHECK, &ProfileRecord::SetAngleSnap},
        {IDC_MOTION_SYNC_CHECK, &ProfileRecord::SetMotionSync},
        {IDC_RIPPLE_CHECK, &ProfileRecord::SetRippleControl},
        {IDC_ACCELERATION_CHECK, &ProfileRecord::SetAccelerationEnable},
    };
    for (const auto& [id, setter] : checks) {
        if (GetControl(id) != nullptr) {
            (r.*setter)(IsChecked(id) ? 1 : 0);
        }
    }

    if (const auto* dial = Control<CPowerManageButton>(IDC_POWER_DIAL)) {
        r.SetPowerDownTime(dial->m_position + 2); // positions 1 .. 8 are 3 .. 10 minutes
    }
    if (GetControl(IDC_POWER_DOWN_SLIDER) != nullptr) {
        r.SetPowerDownTime(SliderPosition(IDC_POWER_DOWN_SLIDER) + 1); // the slider wins
    }
    if (GetControl(IDC_RGB_OFF_SLIDER) != nullptr) {
        r.SetRgbOffTime(SliderPosition(IDC_RGB_OFF_SLIDER) + 1);
    }
    const std::pair<int, void (ProfileRecord::*)(int32_t)> pointer[] = {
        {IDC_SCROLL_SPEED_SLIDER, &ProfileRecord::SetScrollWheelSpeed},
        {IDC_TILT_SPEED_SLIDER, &ProfileRecord::SetTiltSpeed},
        {IDC_POINTER_SPEED_SLIDER, &ProfileRecord::SetPointerSpeed},
        {IDC_DOUBLE_CLICK_SLIDER, &ProfileRecord::SetDoubleClickSpeed},
    };
    for (const auto& [id, setter] : pointer) {
        if (GetControl(id) != nullptr) {
            (r.*setter)(SliderPosition(id));
        }
    }

    // Holds what RefreshDpiPanel loaded unless something changed it since, so the controls must
    // have been loaded before the first store.
    r.CurrentDPILevelValue = uint8_t(m_nCurDpiLevel);
    for (int k = 0; k < ProfileRecord::kDpiStages; ++k) {
        if (GetControl(IDC_DPI_CHECK_FIRST + k) != nullptr) {
            const unsigned bit = 1u << k;
            // Changes this stage's bit alone: with flags 0x0F, unchecking stage 1 gives 0x0D.
            // Stages without a box keep their bits.
            r.DPIOffOnFlagValue = uint8_t(IsChecked(IDC_DPI_CHECK_FIRST + k) ? (r.DPIOffOnFlagValue | bit)
                                                                             : (r.DPIOffOnFlagValue & ~bit));
        }
    }

    LightingSettings& l = r.lighting;
    const int m = l.Lighting1ModeValue[0];
    if (m < kModeCount) { // an unknown mode has no entry to write, and its sliders were never set
        // Writes the value for the current mode and also for modes 0 to 7, so these share one
        // setting. In mode 2 with value 3, entries 0 to 7 all become 3 and later entries keep
        // theirs; the separate write for `m` matters from mode 8 on.
        const auto store = [m](auto& perMode, int value) {
            perMode[size_t(m)] = uint8_t(value);
            for (int i = 0; i < 8; ++i) {
                perMode[size_t(i)] = uint8_t(value);
            }
        };
        if (GetControl(IDC_SPEED_SLIDER) != nullptr) {
            store(l.Lighting1Speed, SliderPosition(IDC_SPEED_SLIDER));
        }
        if (GetControl(IDC_BRIGHTNESS_SLIDER) != nullptr) {
            store(l.Lighting1Brightness, SliderPosition(IDC_BRIGHTNESS_SLIDER));
        }
        if (GetControl(IDC_DIRECTION_UP) != nullptr) {
            store(l.Lighting1Direction, RadioSelected(IDC_DIRECTION_UP) ? 1 : 0);
        }
    }

    if (GetControl(IDC_LIFT_OFF_1) != nullptr) {
        // With no bit or both bits set in the group the result is 2, the same fallback as when
        // loading.
        r.SetLiftDetectionHeight(RadioGroupHoldsOnly(IDC_LIFT_OFF_1) ? 1 : 2);
    }
    // Without the slider the debounce time is set to 12, not left at its old value.
    r.SetKeyDebounce(GetControl(IDC_DEBOUNCE_SLIDER) != nullptr ? SliderPosition(IDC_DEBOUNCE_SLIDER) : 12);
}

void CQuellixDlg::AssignKeyFunction(int id, const QString& name, const QString& url, const uint8_t code[3],
                                    const MacroKey* macro)
{
    // Maps the control id to a key index: 2013 and 2014 are keys 0 and 1, and 2016 to 2021 are
    // keys 3 to 8, so 2018 gives 5. Ids 2022 to 2026 assign nothing, and any other id, 2015 among
    // them, keeps the preset 2.
    int key = 2;
    if (id == 2013) {
        key = 0;
    } else if (id == 2014) {
        key = 1;
    } else if (id >= 2016 && id <= 2021) {
        key = id - 2013;
    } else if (id >= 2022 && id <= 2026) {
        return;
    }
    KeyMapEntry& entry = CurrentProfileRecord().keys[size_t(key)];
    entry.SetName(name.toStdU16String());
    entry.SetUrl(url.toStdU16String());
    // `code` is really a plain pointer despite the [3], so the caller must supply three readable
    // bytes.
    entry.KeyFunctionCode = {code[0], code[1], code[2]};
    entry.SetMacro(macro);
    // `macro` may be null for functions that are no macro; MacroKeyIndex then keeps its earlier
    // value.
    if (macro != nullptr) {
        entry.MacroKeyIndex = macro->keyIndex;
    }
}

void CQuellixDlg::SetLightingMode(int id, const QString& name, const uint8_t mode[3])
{
    if (id != IDC_LIGHTING_COMBO) {
        return;
    }
    LightingSettings& l = CurrentProfileRecord().lighting;
    l.SetName(name.toStdU16String());
    // The first byte selects the entry in the per-mode arrays. It is not checked here, which is
    // why loading and storing compare it with kModeCount before they index.
    l.Lighting1ModeValue = {mode[0], mode[1], mode[2]};
}

void CQuellixDlg::SetPollingRate(int id, const QString& name, const uint8_t rate[3])
{
    if (id != IDC_POLLING_COMBO) {
        return;
    }
    ProfileRecord& r = CurrentProfileRecord();
    // Control characters are removed before the name enters the record; RefreshPollingPanel later
    // shows it as stored.
    r.PollingRateName = StripControlCharacters(name.toStdU16String());
    // The first byte is the one RefreshPollingPanel uses to find the matching rate button.
    r.PollingRateValue = {rate[0], rate[1], rate[2]};
}
