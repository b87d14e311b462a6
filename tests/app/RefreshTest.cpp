/*
 * Checks the traffic in both directions between the profile records and the main window's
 * controls. Tests fill the current record, call Open to have it shown, then read the controls, or
 * edit them and call StoreControlsToProfile to write them back. Radio buttons keep their state in
 * the shared g_RadioFlags word, so the helpers here work on its bits and not on a control. Many
 * tests compare the whole of g_Profiles with an earlier copy, which also catches a write to a
 * wrong field or another profile.
 */
#include "MainWindowFixture.h"

#include "settings/KeyTables.h"
#include "skin/CheckButton.h"
#include "skin/ColorSelectButton.h"
#include "skin/ColorSelectCheckButton.h"
#include "skin/ComboButton.h"
#include "skin/DPIRadioButton.h"
#include "skin/DPIValueShowControl.h"
#include "skin/StaticText.h"
#include "skin/TabControl.h"

#include <functional>
#include <string>

namespace {

// Pairs hold their numbers as decimal UTF-16 text, so 10 is stored as the two characters "10".
void SetPair(ProfileRecord& r, ProfileRecord::Pair pair, int value)
{
    r.pairs[pair].value = ToDecimal(value);
}

// Returns the text as stored, so a check also notices a value written back in another form.
std::u16string PairText(const ProfileRecord& r, ProfileRecord::Pair pair)
{
    return r.pairs[pair].value;
}

QString Label(const CQuellixDlg& dlg, int id)
{
    return dlg.Control<CStaticText>(id)->GetLabel();
}

// The step index counts from 0 and is not always the value itself: a power-down time of 5 sits at
// position 4.
int Position(const CQuellixDlg& dlg, int id)
{
    return dlg.Control<CSliderControl>(id)->m_stepIndex;
}

// An id that is no radio button gives false, just like one that is not selected.
bool Selected(int id)
{
    uint32_t bit = 0;
    uint32_t mask = 0;
    return RadioBitOf(id, &bit, &mask) && (g_RadioFlags & bit) != 0;
}

// Clears the bits of the button's group before setting its own, so one button per group stays
// selected and other groups are kept. With flags 0101, mask 1100 and bit 1000 the result is 1001.
void Select(int id)
{
    uint32_t bit = 0;
    uint32_t mask = 0;
    ASSERT_TRUE(RadioBitOf(id, &bit, &mask));
    g_RadioFlags = (g_RadioFlags & ~mask) | bit;
}

// Every profile with its per-mode lighting entries alike, as a store leaves them: the store writes
// the current mode's speed, brightness and direction into entries 0 to 7 as well.
class RefreshTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        for (ProfileRecord& r : g_Profiles) {
            r.lighting.Lighting1Direction.fill(1);
        }
        // A current profile other than 0 exposes code that reads or writes the first record by
        // mistake.
        g_ConfigTable.SetCurrentProfile(2);
    }
};

TEST_F(RefreshTest, ShowingAndStoringChangesNoProfile)
{
    const auto before = g_Profiles;
    CQuellixDlg& dlg = Open();
    // Nothing was edited, so storing has to reproduce each record exactly, including the fields
    // whose text is rebuilt from a slider.
    dlg.StoreControlsToProfile();
    EXPECT_EQ(g_Profiles, before);
    EXPECT_EQ(g_CurrentProfile, 2);
}

struct EditCase
{
    const char* name;
    // Acts on the open window the way a user's change would.
    std::function<void(CQuellixDlg&)> edit;
    // Makes the same change on a copy of the record, and nothing more.
    std::function<void(ProfileRecord&)> expect;
};

class StoreEditTest : public RefreshTest, public ::testing::WithParamInterface<EditCase>
{};

TEST_P(StoreEditTest, StoresTheEditIntoItsFieldOfTheCurrentProfile)
{
    // Taken before Open, so a change made by just showing the profile would be caught too.
    const auto before = g_Profiles;
    CQuellixDlg& dlg = Open();
    GetParam().edit(dlg);
    dlg.StoreControlsToProfile();
    auto expected = before;
    // Index 2 is the current profile chosen in SetUp; the other records must stay equal to the
    // copy.
    GetParam().expect(expected[2]);
    EXPECT_EQ(g_Profiles, expected); // nothing else, in no other profile
}

void Uncheck(CQuellixDlg& dlg, int id)
{
    dlg.Control<CCheckButton>(id)->SetCheck(FALSE);
}

// Positions and stored values differ by control. The two time sliders store position plus one (9
// gives 10, 2 gives 3), while debounce and pointer speed store the position itself. The third DPI
// box is bit 2, so unchecking it clears 0x04.
INSTANTIATE_TEST_SUITE_P(
    Panels, StoreEditTest,
    ::testing::Values(
        EditCase{"dpiLevelOff", [](CQuellixDlg& d) { Uncheck(d, IDC_DPI_CHECK_FIRST + 2); },
                 [](ProfileRecord& r) { r.DPIOffOnFlagValue &= uint8_t(~0x04); }},
        EditCase{"dpiCurrentLevel", [](CQuellixDlg& d) { d.m_nCurDpiLevel = 4; },
                 [](ProfileRecord& r) { r.CurrentDPILevelValue = 4; }},
        EditCase{"lightingSpeed", [](CQuellixDlg& d) { d.Control<CSliderControl>(IDC_SPEED_SLIDER)->SetPos(2); },
                 [](ProfileRecord& r) {
                     // A store writes the speed into entries 0 to 7, not just the one of the
                     // current mode, so all eight are expected to change.
                     for (int i = 0; i < 8; ++i) {
                         r.lighting.Lighting1Speed[size_t(i)] = 2;
                     }
                 }},
        EditCase{"lightingBrightness",
                 [](CQuellixDlg& d) { d.Control<CSliderControl>(IDC_BRIGHTNESS_SLIDER)->SetPos(0); },
                 [](ProfileRecord& r) {
                     for (int i = 0; i < 8; ++i) {
                         r.lighting.Lighting1Brightness[size_t(i)] = 0;
                     }
                 }},
        EditCase{"lightingDirection", [](CQuellixDlg&) { Select(IDC_DIRECTION_DOWN); },
                 [](ProfileRecord& r) {
                     // SetUp filled the directions with 1, so choosing down is visible as 0.
                     for (int i = 0; i < 8; ++i) {
                         r.lighting.Lighting1Direction[size_t(i)] = 0;
                     }
                 }},
        EditCase{"powerDown", [](CQuellixDlg& d) { d.Control<CSliderControl>(IDC_POWER_DOWN_SLIDER)->SetPos(9); },
                 [](ProfileRecord& r) { SetPair(r, ProfileRecord::PowerDownTime, 10); }},
        EditCase{"rgbOff", [](CQuellixDlg& d) { d.Control<CSliderControl>(IDC_RGB_OFF_SLIDER)->SetPos(2); },
                 [](ProfileRecord& r) { SetPair(r, ProfileRecord::RgbOffTime, 3); }},
        EditCase{"moveLighting", [](CQuellixDlg& d) { Uncheck(d, IDC_MOVE_LIGHTING_CHECK); },
                 [](ProfileRecord& r) { SetPair(r, ProfileRecord::MoveLightingOnOffMode, 0); }},
        EditCase{"liftOff", [](CQuellixDlg&) { Select(IDC_LIFT_OFF_2); },
                 [](ProfileRecord& r) { SetPair(r, ProfileRecord::LiftDetectionHeight, 2); }},
        EditCase{"motionSync", [](CQuellixDlg& d) { Uncheck(d, IDC_MOTION_SYNC_CHECK); },
                 [](ProfileRecord& r) { SetPair(r, ProfileRecord::MotionSync, 0); }},
        EditCase{"debounce", [](CQuellixDlg& d) { d.Control<CSliderControl>(IDC_DEBOUNCE_SLIDER)->SetPos(20); },
                 [](ProfileRecord& r) { SetPair(r, ProfileRecord::KeyDebounce, 20); }},
        EditCase{"scrollPage", [](CQuellixDlg&) { Select(IDC_SCROLL_PAGE); },
                 [](ProfileRecord& r) { SetPair(r, ProfileRecord::ScrollWheelPageEnable, 1); }},
        EditCase{"pointerSpeed", [](CQuellixDlg& d) { d.Control<CSliderControl>(IDC_POINTER_SPEED_SLIDER)->SetPos(9); },
                 [](ProfileRecord& r) { SetPair(r, ProfileRecord::PointerSpeed, 9); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefreshTest, PowerAndPointerSlidersShowTheirValues)
{
    SetPair(Current(), ProfileRecord::PowerDownTime, 5);
    SetPair(Current(), ProfileRecord::ScrollWheelSpeed, 2);
    SetPair(Current(), ProfileRecord::ScrollWheelPageEnable, 1);
    SetPair(Current(), ProfileRecord::KeyDebounce, 7);
    CQuellixDlg& dlg = Open();
    // Power-down time 5 stands at position 4. Scroll speed 2 stands at position 2 but is captioned
    // 3, so the two sliders use different offsets.
    EXPECT_EQ(Position(dlg, IDC_POWER_DOWN_SLIDER), 4);
    EXPECT_EQ(Label(dlg, IDC_POWER_DOWN_TEXT), QStringLiteral("#2665#267"));
    EXPECT_EQ(Position(dlg, IDC_SCROLL_SPEED_SLIDER), 2);
    EXPECT_EQ(Label(dlg, IDC_SCROLL_SPEED_TEXT), QStringLiteral("3"));
    EXPECT_TRUE(Selected(IDC_SCROLL_PAGE));
    // Scrolling by page has no use for a speed, so the slider is disabled while its value is kept.
    EXPECT_TRUE(dlg.GetControl(IDC_SCROLL_SPEED_SLIDER)->IsDisabled());
    EXPECT_EQ(Label(dlg, IDC_DEBOUNCE_TEXT), QStringLiteral("7ms"));

    dlg.StoreControlsToProfile();
    // Position 4 has to become 5 again. The disabled scroll slider must give back its 2 as well.
    EXPECT_EQ(PairText(Current(), ProfileRecord::PowerDownTime), u"5");
    EXPECT_EQ(PairText(Current(), ProfileRecord::ScrollWheelSpeed), u"2");

    // Select changes only the flags. The store takes the choice into the record, and the load then
    // enables the slider from it.
    Select(IDC_SCROLL_LINES);
    dlg.StoreControlsToProfile();
    dlg.LoadProfileToControls();
    EXPECT_FALSE(dlg.GetControl(IDC_SCROLL_SPEED_SLIDER)->IsDisabled());
}

TEST_F(RefreshTest, PollingRateSelectsItsButtonAndCaption)
{
    // Rates 0 to 3 each have a button of their own. Rate 6 has none among these four and falls on
    // the last one, button 3.
    for (const auto& [rate, button] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 3}, {6, 3}}) {
        SCOPED_TRACE(rate);
        Current().PollingRateValue[0] = uint8_t(rate);
        CQuellixDlg& dlg = Open();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Selected(IDC_POLLING_RATE_FIRST + i), i == button);
            // IsShown is compared with FALSE to get a bool that can be matched with the comparison
            // on the right.
            EXPECT_EQ(dlg.GetControl(IDC_POLLING_CAPTION_FIRST + i)->IsShown() != FALSE, i == button);
            EXPECT_TRUE(dlg.GetControl(IDC_POLLING_RATE_FIRST + i)->IsShown());
        }
        // The separate row of seven rates stays hidden here, even for rate 6.
        EXPECT_FALSE(dlg.GetControl(IDC_POLLING_RATE7_FIRST)->IsShown());
    }
}

TEST_F(RefreshTest, LightingModeShowsItsRows)
{
    struct Row
    {
        int mode;
        std::vector<int> shown;
        std::vector<int> hidden;
    };
    // For each lighting mode, the ids of controls that must be visible and of those that must not.
    // They are samples, not the full list of a mode's controls.
    const Row rows[] = {
        {8, {3161, 3180, 3181, 3200, 3210, 3163, 3190}, {3182, 3187, 3220, 3191, 3240, 3250}},
        {1, {3240, 3250, 3164, 3200, 3163}, {3161, 3180, 3220, 3162}},
        {0, {3120}, {3200, 3220, 3190, 3191, 3210, 3230, 3240}},
        {5, {3220, 3230, 3162, 3191}, {3200, 3190, 3180}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        Current().lighting.Lighting1ModeValue[0] = uint8_t(row.mode);
        // Written at the index of the mode under test, so the labels below come out right only if
        // the window reads that mode's entry.
        Current().lighting.Lighting1Speed[size_t(row.mode)] = 2;
        Current().lighting.Lighting1Brightness[size_t(row.mode)] = 1;
        Current().lighting.Lighting1FixedColor[size_t(row.mode)][0] = 0x123456;
        CQuellixDlg& dlg = Open();
        for (int id : row.shown) {
            EXPECT_TRUE(dlg.GetControl(id)->IsVisible()) << id;
        }
        for (int id : row.hidden) {
            EXPECT_FALSE(dlg.GetControl(id)->IsVisible()) << id;
        }
        // Stored speed 2 is shown as 3, one higher. Brightness 1 is looked up in the table of
        // percentage names.
        EXPECT_EQ(Label(dlg, IDC_SPEED_TEXT), QStringLiteral("3"));
        EXPECT_EQ(Label(dlg, IDC_BRIGHTNESS_TEXT), QString::fromStdU16String(g_PercentNames[1]));
        EXPECT_EQ(dlg.Control<CColorSelectCheckButton>(IDC_LIGHTING_COLOUR_FIRST)->m_color, 0x123456u);
    }
}

TEST_F(RefreshTest, ASpeedStoredInModeNineLeavesEntryEight)
{
    // Mode 9 lies outside entries 0 to 7, so its own entry has to be written in addition to them.
    Current().lighting.Lighting1ModeValue[0] = 9;
    Current().lighting.Lighting1Speed.fill(1);
    CQuellixDlg& dlg = Open();
    dlg.Control<CSliderControl>(IDC_SPEED_SLIDER)->SetPos(0);
    dlg.StoreControlsToProfile();
    const auto& speed = Current().lighting.Lighting1Speed;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9}) {
        EXPECT_EQ(speed[size_t(i)], 0) << i;
    }
    // Entry 8 is neither in the shared range nor the current mode, so it keeps the 1 it was filled
    // with.
    EXPECT_EQ(speed[8], 1);
}

TEST_F(RefreshTest, DpiPanelShowsLevelsValuesAndColours)
{
    ProfileRecord& r = Current();
    r.DPIOffOnFlagValue = 0x0B; // levels 1, 2 and 4
    r.CurrentDPILevelValue = 3;
    // X and Y differ so that a mix-up of the two axes would show in the bar.
    r.XYSettingValueX[1] = 10;
    r.XYSettingValueY[1] = 12;
    r.DPILevelIndication[5] = 0x00FF00;
    CQuellixDlg& dlg = Open();
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // Bit k stands for level k + 1. 0x0B is 1011 in binary, so k = 0, 1 and 3 are on and the
        // rest are off and disabled.
        const bool on = (0x0B >> k) & 1;
        EXPECT_EQ(dlg.Control<CCheckButton>(IDC_DPI_CHECK_FIRST + k)->IsChecked() != FALSE, on);
        const auto* value = dlg.Control<CDPIRadioButton>(IDC_DPI_VALUE_FIRST + k);
        EXPECT_EQ(value->IsDisabled() != FALSE, !on);
        // Only the current level, index 3, gets the highlight colour.
        EXPECT_EQ(value->m_textColor, k == 3 ? 0x0000FFu : 0xB4B4B4u);
        EXPECT_EQ(value->m_dpiStep, DpiStepValue(r.XYSettingValueX[size_t(k)]));
    }
    EXPECT_EQ(dlg.Control<CDPIValueShowControl>(IDC_DPI_BAR_FIRST + 1)->GetStepIndex(), 10);
    EXPECT_EQ(dlg.Control<CDPIValueShowControl>(IDC_DPI_BAR_FIRST + 1)->GetStepIndexY(), 12);
    EXPECT_EQ(dlg.Control<CColorSelectButton>(IDC_DPI_COLOUR_FIRST + 5)->m_color, 0x00FF00u);
    EXPECT_EQ(dlg.m_nCurDpiLevel, 3);
}

TEST_F(RefreshTest, NamesReachTheCombosAndTabs)
{
    Current().keys[3].name = u"Forward";
    Current().pairs[ProfileRecord::ProfileName].value = u"Games";
    g_Profiles[4].pairs[ProfileRecord::ProfileName].value = u"Office";
    // More than the five tabs there are. The loop below expects that none of them reports IsShown,
    // though each is still visible by IsVisible.
    g_ConfigTable.SetProfileShowCount(9);
    CQuellixDlg& dlg = Open();
    EXPECT_EQ(dlg.Control<CComboButton>(IDC_KEY_COMBO_FIRST + 3)->GetValueText(), QStringLiteral("Forward"));
    EXPECT_EQ(dlg.Control<CComboButton>(IDC_PROFILE_COMBO)->GetValueText(), QStringLiteral("Games"));
    EXPECT_EQ(dlg.GetControl(IDC_PROFILE_TAB_FIRST + 4)->GetText(), QStringLiteral("Office"));
    for (int n = 0; n < 5; ++n) {
        EXPECT_TRUE(dlg.GetControl(IDC_PROFILE_TAB_FIRST + n)->IsVisible()); // page-level only
        EXPECT_FALSE(dlg.GetControl(IDC_PROFILE_TAB_FIRST + n)->IsShown());
    }
}

TEST_F(RefreshTest, SettersWriteOnlyTheirOwnControlsField)
{
    CQuellixDlg& dlg = Open();
    const uint8_t code[3] = {0x10, 0x02, 0x00};
    // Combo 2016 belongs to keys[3]; the id and not the name decides which key is written.
    dlg.AssignKeyFunction(2016, QStringLiteral("Right"), QString(), code, nullptr);
    EXPECT_EQ(Current().keys[3].name, u"Right");
    EXPECT_EQ(Current().keys[3].KeyFunctionCode, (std::array<uint8_t, 3>{0x10, 0x02, 0x00}));
    // An id away from the run of key combos has a key of its own: 2099 writes keys[2].
    dlg.AssignKeyFunction(2099, QStringLiteral("Other"), QString(), code, nullptr);
    EXPECT_EQ(Current().keys[2].name, u"Other");
    const auto before = g_Profiles;
    // 2024 belongs to no key, so the call must leave all profiles as they are.
    dlg.AssignKeyFunction(2024, QStringLiteral("None"), QString(), code, nullptr);
    EXPECT_EQ(g_Profiles, before);

    const uint8_t mode[3] = {4, 0, 0};
    // An id other than the lighting combo's is ignored, even with a valid mode.
    dlg.SetLightingMode(3110, QStringLiteral("x"), mode);
    EXPECT_EQ(g_Profiles, before);
    dlg.SetLightingMode(IDC_LIGHTING_COMBO, QStringLiteral("Breath"), mode);
    EXPECT_EQ(Current().lighting.Lighting1ModeValue[0], 4);
    EXPECT_EQ(Current().lighting.Lighting1Name, u"Breath");
    const uint8_t rate[3] = {2, 0, 0};
    dlg.SetPollingRate(IDC_POLLING_COMBO, QStringLiteral("500Hz"), rate);
    EXPECT_EQ(Current().PollingRateValue[0], 2);
    EXPECT_EQ(Current().PollingRateName, u"500Hz");
}

// Values from damaged files or strange reports: shown without reading or writing out of bounds.
TEST_F(RefreshTest, OutOfRangeValuesRenderAndKeepWhatIsStored)
{
    Prepare(2.0f, 0x3395);
    // Index 7 is out of range and falls back to profile 0, which is why the record damaged below
    // is the first one.
    g_ConfigTable.SetCurrentProfile(7);
    g_ConfigTable.SetProfileShowCount(-3);
    g_ConfigTable.SetProfileShowList(1, 77);
    ProfileRecord& r = g_Profiles[0];
    r.lighting.Lighting1ModeValue[0] = 200;
    r.XYSettingValueX[0] = 9999;
    r.XYSettingValueY[0] = 9999;
    r.CurrentDPILevelValue = 200;
    SetPair(r, ProfileRecord::KeyDebounce, 99);
    SetPair(r, ProfileRecord::PowerDownTime, 0);
    SetPair(r, ProfileRecord::RgbOffTime, 1000);
    // Copied before the first store, to prove that mode 200 never serves as an index for writing.
    const LightingSettings lighting = r.lighting;

    // The record is not reset between the passes, so the second starts from what the first one
    // stored.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            g_DpiStepCount = 0; // an unknown sensor: no steps
        }
        CQuellixDlg& dlg = Open();
        const QImage& frame = dlg.RenderFrame();
        // The width follows from the scale of 2 passed to Prepare: 2 times 1127.
        EXPECT_EQ(frame.width(), 2254);
        EXPECT_EQ(g_CurrentProfile, 0);
        EXPECT_EQ(dlg.Control<CDPIRadioButton>(IDC_DPI_VALUE_FIRST)->m_dpiStep, 0);
        const auto* bar = dlg.Control<CDPIValueShowControl>(IDC_DPI_BAR_FIRST);
        // The index must lie below the number of steps. With no steps at all the limit becomes 1,
        // so 0 is the highest index allowed.
        EXPECT_LT(bar->GetStepIndex(), std::max(DpiStepCount(), 1));
        // Sliders stop at their ends: debounce 99 at 30, power-down 0 at the first position, and
        // RGB-off 1000 at 29.
        EXPECT_EQ(Position(dlg, IDC_DEBOUNCE_SLIDER), 30);
        EXPECT_EQ(Position(dlg, IDC_POWER_DOWN_SLIDER), 0);
        EXPECT_EQ(Position(dlg, IDC_RGB_OFF_SLIDER), 29);

        // Moves to the DPI page and draws it, so the out-of-range level and steps go through that
        // page's painting too.
        ClickHeader(dlg, IDC_HEADER_DPI);
        dlg.RenderFrame();
        dlg.StoreControlsToProfile();
        EXPECT_EQ(g_Profiles[0].lighting, lighting); // an unknown mode writes no entry
        // The controls can't show 200 or 9999, yet storing must not replace them with the limited
        // values on display.
        EXPECT_EQ(g_Profiles[0].CurrentDPILevelValue, 200);
        EXPECT_EQ(g_Profiles[0].XYSettingValueX[0], 9999);
    }
}

} // namespace
