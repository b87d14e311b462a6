// The DPI panel's handlers on the started window.
#include "HandlerFixture.h"

#include "settings/DpiTables.h"
#include "skin/ColorSelectButton.h"
#include "skin/DPIRadioButton.h"
#include "skin/DPIValueShowControl.h"
#include "skin/VerticalSliderControl.h"

namespace {

// Show writes a state straight into the profile record and loads it into the controls; ClickCheck
// and Send then act as the user. Show ends with Settle, and the tests that expect no pending apply
// and no dirty group rely on that clean start.
class DpiHandlerTest : public HandlerTest
{
protected:
    /// Shows a profile whose enabled levels are `mask` with level `current` current.
    void Show(unsigned mask, int current)
    {
        Current().DPIOffOnFlagValue = uint8_t(mask);
        Current().CurrentDPILevelValue = uint8_t(current);
        m_dlg->LoadProfileToControls();
        Settle();
    }

    /// What a click on a level's check does: it toggles itself, then tells the window.
    void ClickCheck(int k)
    {
        auto* check = m_dlg->Control<CCheckButton>(IDC_DPI_CHECK_FIRST + k);
        // The handler meets a check that is already toggled, so when it refuses a change it also
        // has to set the check back.
        check->SetCheck(!check->IsChecked());
        Send(UINT(IDC_DPI_CHECK_FIRST + k), 0, SCE_CLICKED);
    }
};

TEST_F(DpiHandlerTest, EnableChecksKeepOneLevelAndMoveTheCurrentOne)
{
    struct Case
    {
        const char* name;
        unsigned mask;
        int current;
        // Levels count from 0 here and from 1 in the case names: clicked 2 is level 3, bit 0x04 of
        // the mask.
        int clicked;
        unsigned storedMask;
        int storedCurrent;
        bool applied;
    };
    // Clicking an enabled level clears its bit, and if it was current, the next enabled level
    // above takes over, wrapping to the lowest. With 0x2F and index 2, clearing 0x04 gives 0x2B
    // and index 3 is next. With 0x23 and index 5, the mask becomes 0x03, nothing is enabled above,
    // and the search ends at index 0. Clearing the single bit of 0x01 would leave no level, so
    // that click is refused and nothing is applied.
    const Case cases[] = {
        {"the only level stays enabled", 0x01, 0, 0, 0x01, 0, false},
        {"current level 3 moves on to level 4", 0x2F, 2, 2, 0x2B, 3, true},
        {"current level 6 wraps round to level 1", 0x23, 5, 5, 0x03, 0, true},
        {"levels 1 to 6, level 6 current, wraps past 7 and 8", 0x3F, 5, 5, 0x1F, 0, true},
        {"a level that is not current leaves the current one", 0x3F, 1, 4, 0x2F, 1, true},
        {"re-checking a level only stores the mask", 0x0F, 1, 5, 0x2F, 1, true},
    };
    CQuellixDlg& dlg = Open();
    for (const Case& c : cases) {
        Show(c.mask, c.current);
        ClickCheck(c.clicked);
        EXPECT_EQ(Current().DPIOffOnFlagValue, c.storedMask) << c.name;
        EXPECT_EQ(dlg.m_nCurDpiLevel, c.storedCurrent) << c.name;
        EXPECT_EQ(int(Current().CurrentDPILevelValue), c.storedCurrent) << c.name;
        // The check on screen must agree with the stored bit, also after the refused click.
        EXPECT_TRUE(dlg.Control<CCheckButton>(IDC_DPI_CHECK_FIRST + c.clicked)->IsChecked() ==
                    bool((c.storedMask >> c.clicked) & 1u))
            << c.name;
        EXPECT_EQ(ApplyPending(), c.applied) << c.name;
        EXPECT_EQ(Dirty(), c.applied ? std::set<DirtyGroup>{DirtyGroup::Performance} : std::set<DirtyGroup>{})
            << c.name;
    }
}

TEST_F(DpiHandlerTest, OnlyTheNamedEventsAct)
{
    Open();
    Show(0x3F, 1);
    // Each of these events must be ignored. The targets are enabled levels that are not current,
    // so a handler that acted would leave a trace: a click on check 4, for one, would turn 0x3F
    // into 0x2F.
    for (LPARAM event : {SCE_PRESSED, SCE_HOVER, SCE_LEAVE, SCE_DBLCLK, SCE_RCLICK}) {
        Send(UINT(IDC_DPI_CHECK_FIRST + 4), 0, event);
        Send(UINT(IDC_DPI_VALUE_FIRST + 3), 0, event);
        Send(UINT(IDC_DPI_BAR_FIRST + 3), 0, event);
        Send(UINT(IDC_DPI_COLOUR_FIRST + 3), 0, event);
        Send(UINT(IDC_DPI_SLIDER_FIRST + 3), 4, event);
    }
    EXPECT_EQ(Current().DPIOffOnFlagValue, 0x3F);
    EXPECT_EQ(m_dlg->m_nCurDpiLevel, 1);
    EXPECT_TRUE(Dirty().empty());
    EXPECT_FALSE(ApplyPending());
}

TEST_F(DpiHandlerTest, SelectingALevel)
{
    CQuellixDlg& dlg = Open();
    Show(0x3F, 2);
    // Index 2 is already current, so the click must neither mark anything dirty nor start an
    // apply.
    Send(UINT(IDC_DPI_VALUE_FIRST + 2), 0, SCE_CLICKED);
    EXPECT_FALSE(ApplyPending()) << "the level already current";
    EXPECT_TRUE(Dirty().empty());

    Send(UINT(IDC_DPI_VALUE_FIRST + 4), 0, SCE_CLICKED);
    EXPECT_EQ(dlg.m_nCurDpiLevel, 4);
    EXPECT_EQ(Current().CurrentDPILevelValue, 4);
    EXPECT_TRUE(ApplyPending());
    EXPECT_EQ(Dirty(), std::set<DirtyGroup>{DirtyGroup::Performance});
}

TEST_F(DpiHandlerTest, SliderDragStoresWithoutTheTimerAndTheReleaseStartsIt)
{
    CQuellixDlg& dlg = Open();
    Show(0x3F, 0);
    const int steps = DpiStepCount();
    // Makes sure that steps 7 and 12, used below, exist in the table.
    ASSERT_GT(steps, 20);
    auto* value = dlg.Control<CDPIRadioButton>(IDC_DPI_VALUE_FIRST + 1);

    // A drag carries the position in WPARAM. It is stored, shown and marked dirty at once, but the
    // apply waits for the release, so the mouse is not sent every position on the way.
    Send(UINT(IDC_DPI_SLIDER_FIRST + 1), 7, SCE_DRAGGING);
    EXPECT_EQ(Current().XYSettingValueX[1], 7);
    EXPECT_EQ(value->m_dpiStep, g_DpiStepTable[7]);
    EXPECT_EQ(Dirty(), std::set<DirtyGroup>{DirtyGroup::Performance});
    EXPECT_FALSE(ApplyPending());

    const uint16_t y = Current().XYSettingValueY[1];
    Send(UINT(IDC_DPI_SLIDER_FIRST + 1), 99999, SCE_DRAGGING);
    EXPECT_EQ(Current().XYSettingValueX[1], 7) << "a position beyond the slider's steps is not stored";

    auto* slider = dlg.Control<CVerticalSliderControl>(IDC_DPI_SLIDER_FIRST + 1);
    ASSERT_NE(slider, nullptr);
    // The release message carries 0 while the control stands at 12. Storing 12 shows that the
    // handler reads the control and not the message.
    slider->SetValue(12);
    Send(UINT(IDC_DPI_SLIDER_FIRST + 1), 0, SCE_CLICKED);
    EXPECT_EQ(Current().XYSettingValueX[1], 12) << "the release takes the slider's own position";
    EXPECT_EQ(Current().XYSettingValueY[1], y) << "the sliders leave the Y step";
    EXPECT_TRUE(ApplyPending());
}

TEST_F(DpiHandlerTest, ColourAndValueDialogs)
{
    CQuellixDlg& dlg = Open();
    Show(0x3F, 0);
    bool answer = false;
    int paletteRuns = 0;
    // The hook plays the dialog: it writes the colour into the profile only when accepted, and its
    // return value tells the handler whether to go on. Kind 1, index 3 and slot 0 are what the
    // handler must pass for the fourth level.
    dlg.m_dialogs.colorPalette = [&](ProfileRecord& profile, int kind, int index, int slot) {
        ++paletteRuns;
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(index, 3);
        EXPECT_EQ(slot, 0);
        if (answer) {
            profile.DPILevelIndication[size_t(index)] = 0x123456;
        }
        return answer;
    };
    const uint32_t before = Current().DPILevelIndication[3];
    Send(UINT(IDC_DPI_COLOUR_FIRST + 3), 0, SCE_CLICKED);
    EXPECT_EQ(paletteRuns, 1);
    EXPECT_EQ(Current().DPILevelIndication[3], before) << "cancelled";
    EXPECT_FALSE(ApplyPending());
    answer = true;
    Send(UINT(IDC_DPI_COLOUR_FIRST + 3), 0, SCE_CLICKED);
    EXPECT_EQ(dlg.Control<CColorSelectButton>(IDC_DPI_COLOUR_FIRST + 3)->m_color, 0x123456u);
    EXPECT_TRUE(ApplyPending());
    EXPECT_EQ(Dirty(), std::set<DirtyGroup>{DirtyGroup::Performance});

    // Clears the apply left by the colour, which would otherwise make the cancelled case below
    // look as if it had started one.
    Settle();
    for (bool separate : {false, true}) {
        g_SensorHasSeparateXY = separate;
        answer = false;
        // Set again in each pass, because it captures the loop's own variable by reference.
        dlg.m_dialogs.dpiValue = [&](CDPIValueShowControl* bar, int steps, bool xy) {
            EXPECT_EQ(steps, DpiStepCount());
            EXPECT_EQ(xy, separate);
            if (answer) {
                bar->SetStepIndex(10);
                // Y is set to 20 in both passes. Without separate axes the handler has to ignore
                // it and store X's 10 for both; with them it keeps 10 and 20.
                bar->SetStepIndexY(20);
            }
            return answer;
        };
        const uint16_t x = Current().XYSettingValueX[2];
        Send(UINT(IDC_DPI_BAR_FIRST + 2), 0, SCE_CLICKED);
        EXPECT_EQ(Current().XYSettingValueX[2], x) << "cancelled";
        EXPECT_FALSE(ApplyPending());
        answer = true;
        Send(UINT(IDC_DPI_BAR_FIRST + 2), 0, SCE_CLICKED);
        EXPECT_EQ(Current().XYSettingValueX[2], 10);
        EXPECT_EQ(Current().XYSettingValueY[2], separate ? 20 : 10) << "the single dialog sets X and Y";
        EXPECT_EQ(dlg.Control<CDPIRadioButton>(IDC_DPI_VALUE_FIRST + 2)->m_dpiStep, g_DpiStepTable[10]);
        EXPECT_TRUE(ApplyPending());
        Settle();
    }
    // The flag is global, so it is put back for the tests that follow.
    g_SensorHasSeparateXY = false;
}

} // namespace
