// The polling, option, power, debounce, lift-off and pointer handlers on the started window.
#include "HandlerFixture.h"

#include "app/PanelRules.h"

#include <functional>

namespace {

using Check = std::function<bool(const ProfileRecord&)>;

// Sends the option controls' notifications to an opened dialog and compares the profile record,
// the dirty groups and the pending apply with what each control should cause. Most controls are
// covered by one table whose cases run in order on the same dialog. The controls are reloaded
// between cases but the record is kept, so a stored value is still there for later cases. Small
// predicates, built with the table and run after the handler, read the record's decimal texts and
// its polling rate. Separate tests cover the value texts, the scroll slider's disabling and the
// polling list.
int Pair(const ProfileRecord& r, ProfileRecord::Pair pair)
{
    return ParseDecimal(r.pairs[pair].value);
}

// Captures by value, because the predicate is stored in the table and runs long after this call
// has returned.
Check PairIs(ProfileRecord::Pair pair, int value)
{
    return [pair, value](const ProfileRecord& r) { return Pair(r, pair) == value; };
}

// Keeps only the pointer to the name, so pass a literal or another string that outlives the
// predicate. The comparison is exact: letter case counts, and the two bytes after the index must
// be 0.
Check RateIs(const char16_t* name, uint8_t index)
{
    return [name, index](const ProfileRecord& r) {
        return r.PollingRateName == name && r.PollingRateValue == std::array<uint8_t, 3>{index, 0, 0};
    };
}

class OptionHandlerTest : public HandlerTest
{};

TEST_F(OptionHandlerTest, ControlEventsStoreMarkAndApply)
{
    struct Case
    {
        const char* name;
        // Runs after the controls are reloaded and before the message is sent. May be null when
        // the control's state does not matter.
        std::function<void(CQuellixDlg&)> before; // what the control did before it reported
        int id;
        WPARAM wParam;
        LPARAM event;
        // May be null, and then the record is not checked; the tilt speed case does so.
        Check stored;
        std::set<DirtyGroup> dirty;
        bool applied;
    };
    // Replaces one group of radio bits and leaves the others alone. With clear 0xF0000 and set
    // 0x40000 only the 500 Hz bit of that group is on, which stores index 2; with no bit set the
    // rate falls back to 1000 Hz, index 3.
    const auto flags = [](uint32_t clear, uint32_t set) {
        return [clear, set](CQuellixDlg&) { g_RadioFlags = (g_RadioFlags & ~clear) | set; };
    };
    const auto check = [](int id, bool on) {
        return [id, on](CQuellixDlg& d) { d.Control<CCheckButton>(id)->SetCheck(on ? TRUE : FALSE); };
    };
    // Whether the stored value is the position or one more depends on the slider: the power-down
    // slider at 4 stores 5, while debounce at 12 stores 12 and pointer speed at 6 stores 6.
    const auto slider = [](int id, int p) {
        return [id, p](CQuellixDlg& d) { d.Control<CSliderControl>(id)->SetPos(p); };
    };
    const auto radio = [](int id) { return [id](CQuellixDlg&) { SelectRadio(id); }; };
    const std::set<DirtyGroup> perf{DirtyGroup::Performance};
    const std::set<DirtyGroup> power{DirtyGroup::Power};
    const std::set<DirtyGroup> sensor{DirtyGroup::Sensor};
    const std::set<DirtyGroup> pointer{DirtyGroup::Pointer};
    // Keep the order when adding cases: the last one expects the angle snap value 1 stored by an
    // earlier case. It unchecks the box but sends a hover, so the record must still hold 1.
    const Case cases[] = {
        {"500 Hz button", flags(0xF0000, 0x40000), 3032, 0, SCE_CLICKED, RateIs(u"500HZ", 2), perf, true},
        {"125 Hz button", flags(0xF0000, 0x10000), 3030, 0, SCE_CLICKED, RateIs(u"125HZ", 0), perf, true},
        {"no rate bit gives 1000 Hz", flags(0xF0000, 0), 3031, 0, SCE_CLICKED, RateIs(u"1000HZ", 3), perf, true},
        {"seven rates: 4000 Hz", flags(0x7F, 0x20), 3039, 0, SCE_CLICKED, RateIs(u"4000HZ", 5), perf, true},
        {"seven rates: two bits give 8000 Hz", flags(0x7F, 0x03), 3034, 0, SCE_CLICKED, RateIs(u"8000HZ", 6), perf,
         true},
        {"moving lighting", check(3501, true), 3501, 0, SCE_CLICKED, PairIs(ProfileRecord::MoveLightingOnOffMode, 1),
         power, true},
        {"motion wake-up",
         check(3504, true),
         3504,
         0,
         SCE_CLICKED,
         PairIs(ProfileRecord::MotionWakeup, 1),
         {DirtyGroup::MotionWakeup},
         true},
        {"angle snap", check(3540, true), 3540, 0, SCE_CLICKED, PairIs(ProfileRecord::AngleSnap, 1), sensor, true},
        {"motion sync off", check(3541, false), 3541, 0, SCE_CLICKED, PairIs(ProfileRecord::MotionSync, 0), sensor,
         true},
        {"ripple control", check(3542, true), 3542, 0, SCE_CLICKED, PairIs(ProfileRecord::RippleControl, 1), sensor,
         true},
        {"power-down drag", slider(3533, 4), 3533, 4, SCE_DRAGGING, PairIs(ProfileRecord::PowerDownTime, 5), power,
         false},
        {"power-down release", slider(3533, 9), 3533, 0, SCE_CLICKED, PairIs(ProfileRecord::PowerDownTime, 10), power,
         true},
        {"lighting-off drag", slider(3535, 2), 3535, 2, SCE_DRAGGING, PairIs(ProfileRecord::RgbOffTime, 3), power,
         false},
        {"debounce drag", slider(3530, 12), 3530, 12, SCE_DRAGGING, PairIs(ProfileRecord::KeyDebounce, 12), perf,
         false},
        {"debounce release", slider(3530, 7), 3530, 0, SCE_CLICKED, PairIs(ProfileRecord::KeyDebounce, 7), perf, true},
        {"pointer speed release", slider(2043, 6), 2043, 0, SCE_CLICKED, PairIs(ProfileRecord::PointerSpeed, 6),
         pointer, true},
        {"scroll speed drag", slider(2041, 3), 2041, 3, SCE_DRAGGING, PairIs(ProfileRecord::ScrollWheelSpeed, 3),
         pointer, false},
        {"double-click speed release", slider(2044, 8), 2044, 0, SCE_CLICKED,
         PairIs(ProfileRecord::DoubleClickSpeed, 8), pointer, true},
        {"tilt speed only stores", nullptr, 2042, 0, SCE_CLICKED, nullptr, {}, false},
        {"lift-off low", radio(3510), 3510, 0, SCE_CLICKED, PairIs(ProfileRecord::LiftDetectionHeight, 1), perf, true},
        {"lift-off high", radio(3511), 3511, 0, SCE_CLICKED, PairIs(ProfileRecord::LiftDetectionHeight, 2), perf, true},
        {"acceleration", check(2030, true), 2030, 0, SCE_CLICKED, PairIs(ProfileRecord::AccelerationEnable, 1), pointer,
         true},
        {"page scrolling", radio(2010), 2010, 0, SCE_CLICKED, PairIs(ProfileRecord::ScrollWheelPageEnable, 1), pointer,
         true},
        {"line scrolling", radio(2009), 2009, 0, SCE_CLICKED, PairIs(ProfileRecord::ScrollWheelPageEnable, 0), pointer,
         true},
        {"a hover on a check does nothing",
         check(3540, false),
         3540,
         0,
         SCE_HOVER,
         PairIs(ProfileRecord::AngleSnap, 1),
         {},
         false}, // still on from the angle snap case
    };
    CQuellixDlg& dlg = Open();
    for (const Case& c : cases) {
        // Puts the controls back to what the record says, so a slider or check moved by the
        // previous case does not carry over. It must come before c.before, which it would
        // otherwise undo.
        dlg.LoadProfileToControls();
        Settle();
        if (c.before) {
            c.before(dlg);
        }
        Send(UINT(c.id), c.wParam, c.event);
        if (c.stored) {
            EXPECT_TRUE(c.stored(Current())) << c.name;
        }
        // Compared as a whole set, so a control that marks a second group fails too. Drags mark
        // their group but leave the apply to the release.
        EXPECT_EQ(Dirty(), c.dirty) << c.name << ": " << Names(Dirty());
        EXPECT_EQ(ApplyPending(), c.applied) << c.name;
    }
}

TEST_F(OptionHandlerTest, ValueTexts)
{
    CQuellixDlg& dlg = Open();
    dlg.Control<CSliderControl>(3533)->SetPos(4);
    Send(3533, 4, SCE_DRAGGING);
    EXPECT_EQ(LabelOf(IDC_POWER_DOWN_TEXT), QString::fromStdU16String(PowerSliderText(u"#266", 5, u"#267")));
    // No SetPos() comes first here: a drag message brings the position in wParam, and 0 has to
    // read as 1.
    Send(3535, 0, SCE_DRAGGING);
    EXPECT_EQ(LabelOf(IDC_RGB_OFF_TEXT), QString::fromStdU16String(PowerSliderText(u"#269", 1, u"#267")));
    Send(3530, 12, SCE_DRAGGING);
    EXPECT_EQ(LabelOf(IDC_DEBOUNCE_TEXT), QStringLiteral("12ms")) << "the position itself, not position + 1";
    // This text is the position plus one, though the record keeps the position itself, as the
    // table above shows for the same slider.
    Send(2043, 5, SCE_DRAGGING);
    EXPECT_EQ(LabelOf(IDC_POINTER_SPEED_TEXT), QStringLiteral("6"));
}

TEST_F(OptionHandlerTest, PageScrollingDisablesTheScrollSpeedSlider)
{
    CQuellixDlg& dlg = Open();
    SelectRadio(IDC_SCROLL_PAGE);
    Send(IDC_SCROLL_PAGE, 0, SCE_CLICKED);
    EXPECT_TRUE(dlg.GetControl(IDC_SCROLL_SPEED_SLIDER)->IsDisabled());
    // Line scrolling has to enable the slider again, so both directions of the switch are checked
    // on the same dialog.
    SelectRadio(IDC_SCROLL_LINES);
    Send(IDC_SCROLL_LINES, 0, SCE_CLICKED);
    EXPECT_FALSE(dlg.GetControl(IDC_SCROLL_SPEED_SLIDER)->IsDisabled());
}

// Differs from the rate buttons, which mark the performance group and start an apply. A choice
// from this list only changes the record and the combo's text.
TEST_F(OptionHandlerTest, PollingListChangesTheProfileButStartsNoApply)
{
    CQuellixDlg& dlg = Open();
    auto* combo = dlg.Control<CComboButton>(IDC_POLLING_COMBO);
    ASSERT_NE(combo, nullptr);
    Send(WM_POLLING_COMBO_NOTIFY, IDC_POLLING_COMBO, SCE_CLICKED);
    ASSERT_NE(PopupSlots::Main(dlg), nullptr);
    EXPECT_TRUE(combo->m_highlightHeld);
    // The message is right but the kind belongs to the lighting list, so the open polling list
    // must stay.
    Send(WM_POLLING_POPUP_CLOSED, IDC_POLLING_COMBO, PK_LIGHTING);
    EXPECT_NE(PopupSlots::Main(dlg), nullptr) << "another kind's closed-message";

    KeyFunctionResult rate;
    rate.text = QStringLiteral("250Hz");
    rate.type = 1;
    // With 0 in wParam the handler cannot tell which combo is meant. It has to leave both the list
    // and the record alone.
    Send(WM_POLLING_POPUP_RESULT, 0, reinterpret_cast<LPARAM>(&rate));
    EXPECT_NE(PopupSlots::Main(dlg), nullptr) << "no combo id: nothing";
    Send(WM_POLLING_POPUP_RESULT, IDC_POLLING_COMBO, reinterpret_cast<LPARAM>(&rate));
    EXPECT_EQ(PopupSlots::Main(dlg), nullptr);
    EXPECT_EQ(combo->GetValueText(), QStringLiteral("250Hz"));
    // The name is stored just as the list spells it, "250Hz", while the buttons store names ending
    // in "HZ".
    EXPECT_EQ(Current().PollingRateName, u"250Hz");
    EXPECT_EQ(Current().PollingRateValue[0], 1);
    EXPECT_TRUE(Dirty().empty());
    EXPECT_FALSE(ApplyPending());
    QCoreApplication::sendPostedEvents();
}

} // namespace
