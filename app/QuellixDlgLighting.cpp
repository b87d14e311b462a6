// The lighting panel's handlers: colours, speed, brightness, direction and the mode list.
#include "app/QuellixDlg.h"

#include "app/Messages.h"
#include "app/PanelRules.h"
#include "app/QuellixDlgHandlers.h"
#include "device/ApplyStep.h"
#include "dialogs/ColorPaletteDlg.h"
#include "dialogs/ComboLightingPopup.h"
#include "platform/Images.h"
#include "skin/ColorSelectCheckButton.h"
#include "skin/ComboButton.h"
#include "skin/SliderControl.h"
#include "skin/StaticText.h"

using handlers::CurrentProfile;

void CQuellixDlg::MapLightingHandlers()
{
    // The eight colour buttons have consecutive ids, so the offset from the first id is the slot,
    // 0 to 7, that EditLightColor receives.
    for (int i = 0; i < 8; ++i) {
        OnMessage(UINT(IDC_LIGHTING_COLOUR_FIRST + i), [this, i](WPARAM, LPARAM l) {
            EditLightColor(i, l);
            return LRESULT(0);
        });
    }
    const std::pair<UINT, MemberHandler> handlers[] = {
        {IDC_SPEED_SLIDER, &CQuellixDlg::OnLightSpeedSlider},
        {IDC_BRIGHTNESS_SLIDER, &CQuellixDlg::OnLightBrightnessSlider},
        {IDC_DIRECTION_UP, &CQuellixDlg::OnLightDirectionClicked},
        {IDC_DIRECTION_DOWN, &CQuellixDlg::OnLightDirectionClicked},
        {WM_LIGHTING_COMBO_NOTIFY, &CQuellixDlg::OnLightingComboNotify},
        {WM_LIGHTING_POPUP_RESULT, &CQuellixDlg::OnLightingPopupResult},
        {WM_LIGHTING_POPUP_CLOSED, &CQuellixDlg::OnLightingPopupClosed},
    };
    MapMemberHandlers(handlers);
}

// Tells a single click from a double click. A single click arrives as pressed, then clicked, which
// starts a timer whose end toggles the colour. A double click arrives as pressed, clicked,
// double-clicked, clicked: the third event stops the timer and opens the palette, and the fourth
// is swallowed through m_nColorDblClkSlot.
void CQuellixDlg::EditLightColor(int slot, LPARAM event)
{
    // One timer per slot, so clicks on two different colours in quick succession do not cancel
    // each other.
    const UINT_PTR timer = UINT_PTR(TIMER_COLOR_TOGGLE_FIRST + slot);
    if (event == SCE_PRESSED) {
        m_nColorDblClkSlot = -1; // a new click: a double click's release that never came is over
        return;
    }
    if (event == SCE_CLICKED) {
        if (m_nColorDblClkSlot == slot) {
            m_nColorDblClkSlot = -1; // the release that ends a double click
            return;
        }
        // Toggled only if no second click makes it a double click in the meantime.
        StartMainTimer(timer, GetDoubleClickTime());
        return;
    }
    if (event != SCE_DBLCLK) {
        return;
    }
    KillMainTimer(timer);
    // Set before the palette opens, because the release of the second click may arrive while the
    // modal dialog is still running.
    m_nColorDblClkSlot = slot;
    ProfileRecord& profile = CurrentProfile();
    const int m = profile.lighting.Lighting1ModeValue[0];
    if (m >= LightingSettings::kModeCount) {
        return; // no colour entry for an unknown mode
    }
    bool ok = false;
    // A palette function supplied in m_dialogs takes the place of the dialog. Either way the new
    // colour has to be written into the profile, as the button's colour is read back from there
    // below.
    if (m_dialogs.colorPalette) {
        ok = m_dialogs.colorPalette(profile, 0, m, slot);
    } else {
        CColorPaletteDlg dialog(&profile, CColorPaletteDlg::LightingColour, m, slot, 0, this);
        ok = dialog.DoModal() == IDOK;
    }
    if (!ok) {
        return;
    }
    if (auto* button = Control<CColorSelectCheckButton>(IDC_LIGHTING_COLOUR_FIRST + slot)) {
        button->m_color = profile.lighting.Lighting1FixedColor[size_t(m)][size_t(slot)];
        InvalidateControl(button);
    }
    MarkDirty(DirtyGroup::Performance);
}

// Runs when the double-click time has passed without a second click. The id is the timer's and
// counts from 1, so id 3 means slot 2.
void CQuellixDlg::ToggleLightingColor(int id)
{
    // Stopped first, so that one click cannot toggle the colour more than once.
    KillMainTimer(UINT_PTR(id));
    auto* button = Control<CColorSelectCheckButton>(IDC_LIGHTING_COLOUR_FIRST + id - 1);
    LightingSettings& lighting = CurrentProfile().lighting;
    const int m = lighting.Lighting1ModeValue[0];
    if (button == nullptr || m >= LightingSettings::kModeCount) {
        return;
    }
    // Only taking a colour away can be refused; selecting one needs no check.
    if (button->m_selected == 1 && !CanToggleLightingColor(m)) {
        return; // refused: the colour stays selected
    }
    button->m_selected = button->m_selected == 1 ? 0 : 1;
    // The selection is stored per mode, so a change here leaves the other modes' choices alone.
    lighting.Lighting1ColorSelected[size_t(m)][size_t(id - 1)] = uint8_t(button->m_selected);
    InvalidateControl(button);
    MarkDirty(DirtyGroup::Performance);
}

// Keeps enough colours selected for the mode: at least one of the first seven in mode 3, two of
// eight in mode 5 and one of the first two in mode 8. Mode 6 refuses every removal, and other
// modes have no limit. It is asked before the button changes, so in mode 5 three selected colours
// may drop to two, but two may not drop to one. A refusal also shows the message that explains it.
bool CQuellixDlg::CanToggleLightingColor(int mode)
{
    int reason = 0;
    if (mode == 6) {
        reason = 153;
    } else if (mode == 3 && CountSelectedColors(7) == 1) {
        reason = 153;
    } else if (mode == 5 && CountSelectedColors(8) == 2) {
        reason = 154;
    } else if (mode == 8 && CountSelectedColors(2) == 1) {
        reason = 153;
    }
    if (reason == 0) {
        return true;
    }
    ShowMessageBox(150, reason);
    return false;
}

// Counts from the buttons, not from the profile, and looks only at the first n slots; a button
// that does not exist counts as unselected.
int CQuellixDlg::CountSelectedColors(int n) const
{
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (const auto* button = Control<CColorSelectCheckButton>(IDC_LIGHTING_COLOUR_FIRST + i)) {
            count += button->m_selected == 1 ? 1 : 0;
        }
    }
    return count;
}

// On release the position is taken from the slider itself, during a drag from wParam. The text
// counts from 1, so position 0 is shown as 1. The profile follows the thumb in both cases, but a
// drag is marked through MarkDirtyDuringDrag instead of MarkDirty.
LRESULT CQuellixDlg::OnLightSpeedSlider(WPARAM wParam, LPARAM lParam)
{
    if (lParam == SCE_CLICKED) {
        if (const auto* slider = Control<CSliderControl>(IDC_SPEED_SLIDER);
            slider != nullptr && GetControl(IDC_SPEED_TEXT) != nullptr) {
            SetStaticLabel(IDC_SPEED_TEXT, QString::number(slider->m_stepIndex + 1));
        }
        StoreControlsToProfile();
        MarkDirty(DirtyGroup::Performance);
    } else if (lParam == SCE_DRAGGING) {
        SetStaticLabel(IDC_SPEED_TEXT, QString::number(int(wParam) + 1));
        StoreControlsToProfile();
        MarkDirtyDuringDrag(DirtyGroup::Performance);
    }
    return 0;
}

// Takes the same path as the speed slider, except that BrightnessText turns the position into the
// shown text.
LRESULT CQuellixDlg::OnLightBrightnessSlider(WPARAM wParam, LPARAM lParam)
{
    if (lParam == SCE_CLICKED) {
        if (const auto* slider = Control<CSliderControl>(IDC_BRIGHTNESS_SLIDER);
            slider != nullptr && GetControl(IDC_BRIGHTNESS_TEXT) != nullptr) {
            SetStaticLabel(IDC_BRIGHTNESS_TEXT, QString::fromStdU16String(BrightnessText(slider->m_stepIndex)));
        }
        StoreControlsToProfile();
        MarkDirty(DirtyGroup::Performance);
    } else if (lParam == SCE_DRAGGING) {
        SetStaticLabel(IDC_BRIGHTNESS_TEXT, QString::fromStdU16String(BrightnessText(int(wParam))));
        StoreControlsToProfile();
        MarkDirtyDuringDrag(DirtyGroup::Performance);
    }
    return 0;
}

LRESULT CQuellixDlg::OnLightDirectionClicked(WPARAM, LPARAM lParam)
{
    return StoreRadioClick(lParam, {IDC_DIRECTION_UP, IDC_DIRECTION_DOWN}, DirtyGroup::Performance);
}

// wParam is the id of the combo button. It is handed to the popup so that the result and closed
// messages can name the button they belong to.
LRESULT CQuellixDlg::OnLightingComboNotify(WPARAM wParam, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    auto* combo = Control<CComboButton>(int(wParam));
    if (combo == nullptr) {
        return 0;
    }
    // Keeps the button highlighted while its list is open; the result and closed handlers below
    // take it back.
    combo->m_highlightHeld = TRUE;
    auto* list =
        new CComboLightingPopup(SkinPath(QStringLiteral("menu_nr.png")), SkinPath(QStringLiteral("menu_ov.png")),
                                SkinPath(QStringLiteral("menusub_nr.png")), SkinPath(QStringLiteral("menusub_ov.png")));
    const CRect r = combo->GetRect();
    // The list hangs from the button's lower left corner and is 300 design units each way: with
    // the left edge at 100 and a scale of 0.5, the right edge is at 250.
    const CRect rect(r.left, r.bottom, handlers::Scaled(r.left, 300.0f), handlers::Scaled(r.bottom, 300.0f));
    // An earlier popup has to be closed before m_pPopupMain is overwritten; the other way round,
    // the call would act on the new list.
    ClosePopupMain();
    m_pPopupMain = list;
    list->Create(this, ScreenRect(rect), WM_LIGHTING_POPUP_RESULT, wParam);
    return 0;
}

// The record behind lParam is still read after ClosePopupMain, so it has to stay valid until this
// handler returns.
LRESULT CQuellixDlg::OnLightingPopupResult(WPARAM wParam, LPARAM lParam)
{
    auto* combo = wParam != 0 ? Control<CComboButton>(int(wParam)) : nullptr;
    const auto* result = reinterpret_cast<const KeyFunctionResult*>(lParam);
    if (combo == nullptr || result == nullptr) {
        return 0;
    }
    combo->m_highlightHeld = FALSE;
    ClosePopupMain();
    combo->SetValueText(result->text);
    const uint8_t mode[3] = {result->type, result->param1, result->param2};
    SetLightingMode(int(wParam), result->text, mode);
    // Colours and their selection are kept per mode, so the controls are loaded again for the mode
    // just chosen.
    LoadProfileToControls();
    MarkDirty(DirtyGroup::Performance);
    return 0;
}

// Ends the list without a choice: the highlight goes and the popup is closed, but the profile is
// not touched and nothing is marked dirty. Closings of other popup kinds are ignored.
LRESULT CQuellixDlg::OnLightingPopupClosed(WPARAM wParam, LPARAM lParam)
{
    if (lParam != PK_LIGHTING) {
        return 0;
    }
    if (auto* combo = Control<CComboButton>(int(wParam))) {
        combo->m_highlightHeld = FALSE;
        InvalidateControl(combo);
        ClosePopupMain();
    }
    return 0;
}
