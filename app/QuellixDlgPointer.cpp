// The main window's own pointer handling: sliders follow a drag that leaves them, and the apply
// timer starts once such a drag is over.
#include "app/QuellixDlg.h"

#include "app/PanelRules.h"
#include "app/QuellixDlgHandlers.h"
#include "device/ApplyStep.h"
#include "skin/CheckButton.h"
#include "skin/SliderControl.h"
#include "skin/StaticText.h"

namespace {

enum class SliderLabel
{
    PlusOne,
    Percent,
    Milliseconds,
    PowerDown,
    RgbOff,
};

// Ties a slider to the text that shows its value and to the header check button whose checked
// state means its panel is open.
struct FollowedSlider
{
    int header; // 0: followed whether or not a panel is open
    int slider;
    int text;
    SliderLabel label;
};

constexpr FollowedSlider kFollowed[] = {
    {IDC_HEADER_POINTER, IDC_SCROLL_SPEED_SLIDER, IDC_SCROLL_SPEED_TEXT, SliderLabel::PlusOne},
    {IDC_HEADER_POINTER, IDC_POINTER_SPEED_SLIDER, IDC_POINTER_SPEED_TEXT, SliderLabel::PlusOne},
    {IDC_HEADER_POINTER, IDC_DOUBLE_CLICK_SLIDER, IDC_DOUBLE_CLICK_TEXT, SliderLabel::PlusOne},
    {IDC_HEADER_LIGHTING, IDC_SPEED_SLIDER, IDC_SPEED_TEXT, SliderLabel::PlusOne},
    {IDC_HEADER_LIGHTING, IDC_BRIGHTNESS_SLIDER, IDC_BRIGHTNESS_TEXT, SliderLabel::Percent},
    {IDC_HEADER_DEBOUNCE, IDC_DEBOUNCE_SLIDER, IDC_DEBOUNCE_TEXT, SliderLabel::Milliseconds},
    {0, IDC_POWER_DOWN_SLIDER, IDC_POWER_DOWN_TEXT, SliderLabel::PowerDown},
    {0, IDC_RGB_OFF_SLIDER, IDC_RGB_OFF_TEXT, SliderLabel::RgbOff},
};

// `p` is the zero-based slider step. PlusOne leaves the switch and ends at the last line, so step
// 3 reads "4"; the two power labels add one as well, while milliseconds show the step unshifted.
QString LabelOf(SliderLabel label, int p)
{
    switch (label) {
    case SliderLabel::PlusOne:
        break;
    case SliderLabel::Percent:
        return QString::fromStdU16String(BrightnessText(p));
    case SliderLabel::Milliseconds:
        return QStringLiteral("%1ms").arg(p);
    case SliderLabel::PowerDown:
        return QString::fromStdU16String(PowerSliderText(LanguageText(266), p + 1, LanguageText(267)));
    case SliderLabel::RgbOff:
        return QString::fromStdU16String(PowerSliderText(LanguageText(269), p + 1, LanguageText(267)));
    }
    return QString::number(p + 1);
}

} // namespace

void CQuellixDlg::MapPointerHandlers()
{
    // WM_MOUSEMOVE and WM_LBUTTONUP reach the overrides below through the base's map;
    // WM_ERASEBKGND is answered by the base (nothing is erased).
}

void CQuellixDlg::OnMouseMove(UINT flags, CPoint point)
{
    CDlgBase::OnMouseMove(flags, point);
    // An equality test, not a bit test: this branch needs the left button and no other key or
    // button flag.
    if (flags == MK_LBUTTON) {
        for (const FollowedSlider& f : kFollowed) {
            if (f.header != 0) {
                // A missing or unchecked header takes its sliders out of the drag, so a closed
                // panel's values cannot change under the pointer.
                const auto* header = Control<CCheckButton>(f.header);
                if (header == nullptr || !header->IsChecked()) {
                    continue;
                }
            }
            auto* slider = Control<CSliderControl>(f.slider);
            if (slider == nullptr) {
                continue;
            }
            // The flag outlives this event and tells the first move after the release that a drag
            // took place. The text is rewritten whatever DragTo returns.
            if (slider->DragTo(flags, point.x, point.y)) {
                m_bSliderDragged = TRUE;
            }
            if (GetControl(f.text) != nullptr) {
                SetStaticLabel(f.text, LabelOf(f.label, slider->m_stepIndex));
            }
        }
        return;
    }
    // Moves outside a drag end up here. If nothing is dirty yet the flag stays set, so a later
    // move can still start the timer.
    const ApplyStep* apply = Apply();
    const bool dirty =
        apply != nullptr && (apply->m_bDirtyPower || apply->m_bDirtyPerformance || apply->m_bDirtyPointer);
    if (dirty && m_bSliderDragged) {
        // Cleared along with the start, so further moves do not start the timer again for the same
        // drag.
        m_bSliderDragged = FALSE;
        StartMainTimer(ApplyStepHost::TIMER_APPLY_SETTINGS, ApplyStepHost::kApplyDelayMs);
    }
}

// The release itself starts no timer; the next OnMouseMove without the button does.
void CQuellixDlg::OnLButtonUp(UINT flags, CPoint point)
{
    CDlgBase::OnLButtonUp(flags, point);
}
