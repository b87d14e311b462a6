// The lighting panel's handlers on the started window.
#include "HandlerFixture.h"

#include "app/PanelRules.h"
#include "skin/ColorSelectCheckButton.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace {

// Drives the lighting panel of an opened dialog with the notifications its controls would send,
// then checks four results: the control, the current profile record, the dirty groups and the
// pending apply. Tests call Open() first, because Mode() works through m_dlg, and they count on
// Settle() to leave no dirty group and no apply behind. Colour slots need more steps: a single
// click only starts a timer, the timer toggles the slot, and a double click stops the timer and
// opens the palette. Dialogs are replaced by lambdas, so no test waits for a user.
class LightingHandlerTest : public HandlerTest
{
protected:
    // Needs an open dialog. The mode goes into the record before the reload, because the controls
    // are filled from the record; Settle() then drops whatever the load left pending. The cast
    // keeps m within 0 to 255.
    void Mode(int m)
    {
        Current().lighting.Lighting1ModeValue = {uint8_t(m), 0, 0};
        m_dlg->LoadProfileToControls();
        Settle();
    }
};

TEST_F(LightingHandlerTest, SlidersShowTheirTextsAndApplyOnlyOnRelease)
{
    CQuellixDlg& dlg = Open();
    Mode(2);
    auto* speed = dlg.Control<CSliderControl>(IDC_SPEED_SLIDER);
    auto* brightness = dlg.Control<CSliderControl>(IDC_BRIGHTNESS_SLIDER);
    for (int p = 0; p < 3; ++p) {
        speed->SetPos(p); // the slider has moved when it reports
        Send(IDC_SPEED_SLIDER, WPARAM(p), SCE_DRAGGING);
        // The text counts from one while the record keeps the raw position: position 2 reads "3"
        // and stores 2. The record index [2] is the lighting mode set above, as speed is kept per
        // mode.
        EXPECT_EQ(LabelOf(IDC_SPEED_TEXT), QString::number(p + 1));
        EXPECT_EQ(Current().lighting.Lighting1Speed[2], p);
    }
    const char* percent[] = {"25%", "50%", "75%", "100%"};
    for (int p = 0; p < 4; ++p) {
        brightness->SetPos(p);
        Send(IDC_BRIGHTNESS_SLIDER, WPARAM(p), SCE_DRAGGING);
        EXPECT_EQ(LabelOf(IDC_BRIGHTNESS_TEXT), QString::fromLatin1(percent[p]));
        EXPECT_EQ(Current().lighting.Lighting1Brightness[2], p);
    }
    // The whole set is compared, so a drag that marked one more group would fail here as well.
    EXPECT_EQ(Dirty(), std::set<DirtyGroup>{DirtyGroup::Performance});
    EXPECT_FALSE(ApplyPending()) << "dragging starts no apply";

    speed->SetPos(1);
    // A release carries 0 in wParam although the slider stands at 1. The expected text "2"
    // therefore has to come from the control's position, not from the message.
    Send(IDC_SPEED_SLIDER, 0, SCE_CLICKED);
    EXPECT_EQ(LabelOf(IDC_SPEED_TEXT), QStringLiteral("2"));
    EXPECT_EQ(Current().lighting.Lighting1Speed[2], 1);
    EXPECT_TRUE(ApplyPending());

    // Clears the apply started by the speed slider, so that the check below proves the brightness
    // release starts its own.
    Settle();
    brightness->SetPos(2);
    Send(IDC_BRIGHTNESS_SLIDER, 0, SCE_CLICKED);
    EXPECT_EQ(LabelOf(IDC_BRIGHTNESS_TEXT), QStringLiteral("75%"));
    EXPECT_TRUE(ApplyPending());
}

TEST_F(LightingHandlerTest, Direction)
{
    Open();
    Mode(2);
    // Down is stored as 0 and up as 1, in the entry of mode 2. Settling at the end of each round
    // makes the second radio prove its own apply.
    for (auto [id, stored] : {std::pair{IDC_DIRECTION_DOWN, 0}, std::pair{IDC_DIRECTION_UP, 1}}) {
        SelectRadio(id);
        Send(UINT(id), 0, SCE_CLICKED);
        EXPECT_EQ(Current().lighting.Lighting1Direction[2], stored) << id;
        EXPECT_TRUE(ApplyPending());
        Settle();
    }
}

TEST_F(LightingHandlerTest, ColourButtonsOpenThePaletteOnDoubleClickOnly)
{
    CQuellixDlg& dlg = Open();
    Mode(8);
    int runs = 0;
    bool answer = false;
    // Stands in for the palette dialog and checks what the handler passes: slot 1 follows from the
    // control id, FIRST + 1. It captures answer by reference, so the same lambda first cancels and
    // later accepts.
    dlg.m_dialogs.colorPalette = [&](ProfileRecord& profile, int kind, int mode, int slot) {
        ++runs;
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(mode, 8);
        EXPECT_EQ(slot, 1);
        if (answer) {
            // The palette stores into modes 3 and 6, so mode 8's own colour stays.
            profile.lighting.Lighting1FixedColor[3][size_t(slot)] = 0xABCDEF;
            profile.lighting.Lighting1FixedColor[6][size_t(slot)] = 0xABCDEF;
        }
        return answer;
    };
    auto* button = dlg.Control<CColorSelectCheckButton>(IDC_LIGHTING_COLOUR_FIRST + 1);
    const int selected = button->m_selected;
    Send(IDC_LIGHTING_COLOUR_FIRST + 1, 0, SCE_CLICKED);
    EXPECT_EQ(runs, 0) << "a single click opens nothing";
    EXPECT_EQ(button->m_selected, selected);

    Send(IDC_LIGHTING_COLOUR_FIRST + 1, 0, SCE_DBLCLK);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ApplyPending()) << "cancelled";

    answer = true;
    // Read before the accepted run. The button must show this colour afterwards, not the 0xABCDEF
    // that the palette put into the other two modes.
    const uint32_t own = Current().lighting.Lighting1FixedColor[8][1];
    Send(IDC_LIGHTING_COLOUR_FIRST + 1, 0, SCE_DBLCLK);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(button->m_color, own);
    EXPECT_TRUE(ApplyPending());
    EXPECT_EQ(Dirty(), std::set<DirtyGroup>{DirtyGroup::Performance});

    // A mode the colour table has no row for opens no palette.
    Settle();
    // Written straight into the record without reloading the controls, so the handler has to look
    // at the mode at the time of the double click. The run count staying at 2 shows it stopped
    // before the palette.
    Current().lighting.Lighting1ModeValue = {200, 0, 0};
    Send(IDC_LIGHTING_COLOUR_FIRST + 1, 0, SCE_DBLCLK);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(ApplyPending());
}

// One click on one colour slot: the selection before it, and either the new state or the refusal.
// Refused cases expect selectedAfter to be true, because the slot stays selected.
struct ColourRuleCase
{
    const char* name;
    int mode;
    // Example: in mode 3, 0b10000001 selects slots 0 and 7. Slot 7 does not count there, so slot 0
    // is the last colour and its click is refused. With 0b01000001 slot 6 does count, and may be
    // deselected. The case names number the slots from one.
    unsigned selected; // bit i: slot i selected before the click
    int slot;          // the slot clicked once
    bool selectedAfter;
    int refusal; // the message box's text, 0 for none

    friend void PrintTo(const ColourRuleCase& c, std::ostream* os) { *os << c.name; }
};

class ColourRuleTest : public LightingHandlerTest, public ::testing::WithParamInterface<ColourRuleCase>
{};

TEST_P(ColourRuleTest, ASingleClickTogglesTheSlotOnceTheDoubleClickTimeHasPassed)
{
    const ColourRuleCase& c = GetParam();
    CQuellixDlg& dlg = Open();
    // A reference into the record, so the checks below read what the handler wrote. The bits are
    // filled in before Mode() runs, since that call loads the buttons from them.
    auto& selected = Current().lighting.Lighting1ColorSelected[size_t(c.mode)];
    for (int i = 0; i < 8; ++i) {
        selected[size_t(i)] = (c.selected >> i) & 1u;
    }
    Mode(c.mode);
    const UINT id = UINT(IDC_LIGHTING_COLOUR_FIRST + c.slot);
    // Each slot has its own timer, numbered from one: slot 0 uses timer 1 and slot 7 uses timer 8.
    const UINT_PTR timer = UINT_PTR(c.slot + 1);
    Send(id, 0, SCE_PRESSED);
    Send(id, 0, SCE_CLICKED);
    // The wait equals the platform's double-click interval, since until it ends a second press may
    // still turn the click into a double click.
    EXPECT_EQ(dlg.TimerPeriod(timer), UINT(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    EXPECT_EQ(selected[size_t(c.slot)], (c.selected >> c.slot) & 1u) << "nothing before the timer";

    // Fires the timer by hand instead of waiting. Its period must read 0 afterwards, as a timer
    // left running would toggle the slot again.
    Tick(timer);
    auto* button = dlg.Control<CColorSelectCheckButton>(int(id));
    EXPECT_EQ(button->m_selected == 1, c.selectedAfter);
    EXPECT_EQ(selected[size_t(c.slot)] == 1, c.selectedAfter);
    EXPECT_EQ(dlg.TimerPeriod(timer), 0u);
    // A refusal shows exactly one message box and leaves no trace otherwise: no dirty group and no
    // apply, with button and record still agreeing.
    if (c.refusal != 0) {
        EXPECT_EQ(boxes, (std::vector<std::pair<int, int>>{{150, c.refusal}}));
        EXPECT_TRUE(Dirty().empty());
        EXPECT_FALSE(ApplyPending());
    } else {
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Dirty(), std::set<DirtyGroup>{DirtyGroup::Performance});
        EXPECT_TRUE(ApplyPending());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(All, ColourRuleTest, ::testing::Values(
    ColourRuleCase{"selectsAnUnselectedSlot", 6, 0b01, 1, true, 0},
    ColourRuleCase{"otherModesDeselectFreely", 2, 0b01, 0, false, 0},
    ColourRuleCase{"modeSixKeepsEverySelection", 6, 0b11, 1, true, 153},
    ColourRuleCase{"modeThreeKeepsItsLastColour", 3, 0b00000001, 0, true, 153},
    ColourRuleCase{"modeThreeWithTwoLetsOneGo", 3, 0b01000001, 6, false, 0},
    ColourRuleCase{"modeThreeCountsSlotsOneToSeven", 3, 0b10000001, 0, true, 153},
    ColourRuleCase{"modeFiveKeepsItsLastTwo", 5, 0b10000001, 7, true, 154},
    ColourRuleCase{"modeFiveWithThreeLetsOneGo", 5, 0b10000011, 1, false, 0},
    ColourRuleCase{"modeEightKeepsItsLastOfTwo", 8, 0b10, 1, true, 153},
    ColourRuleCase{"modeEightCountsSlotsOneAndTwo", 8, 0b110, 1, true, 153},
    ColourRuleCase{"modeEightWithBothLetsOneGo", 8, 0b11, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(LightingHandlerTest, ADoubleClickOnAColourSlotOpensThePaletteAndTogglesNothing)
{
    CQuellixDlg& dlg = Open();
    Mode(8);
    int palettes = 0;
    // The comma operator counts the call and then returns false, so each palette counts as
    // cancelled.
    dlg.m_dialogs.colorPalette = [&](ProfileRecord&, int, int, int) { return ++palettes, false; };
    const UINT id = IDC_LIGHTING_COLOUR_FIRST + 1;
    const uint8_t before = Current().lighting.Lighting1ColorSelected[8][1];
    // DOWN, UP, DBLCLK, UP: the first release starts the timer, the double click stops it, and
    // the release that ends the double click starts none.
    Send(id, 0, SCE_PRESSED);
    Send(id, 0, SCE_CLICKED);
    Send(id, 0, SCE_DBLCLK);
    Send(id, 0, SCE_CLICKED);
    EXPECT_EQ(palettes, 1);
    // Timer 2 belongs to slot 1. A period of 0 shows that neither the first release nor the last
    // one left a toggle waiting.
    EXPECT_EQ(dlg.TimerPeriod(2), 0u);
    EXPECT_EQ(Current().lighting.Lighting1ColorSelected[8][1], before);

    // The next single click toggles again, even when the double click's release never came.
    Send(id, 0, SCE_DBLCLK);
    // The double click makes the handler skip the release that follows it. A new press has to end
    // that state, or this real click would be swallowed.
    Send(id, 0, SCE_PRESSED);
    Send(id, 0, SCE_CLICKED);
    EXPECT_NE(dlg.TimerPeriod(2), 0u);
}

TEST_F(LightingHandlerTest, ClicksOnAShownColourSlotThroughTheWindow)
{
    CQuellixDlg& dlg = Open();
    Mode(8);
    // Clicks the header only when the panel is closed, because the slot must be displayed before
    // mouse events at its position can reach it.
    if (auto* header = dlg.Control<CCheckButton>(IDC_HEADER_LIGHTING); !header->IsChecked()) {
        header->SetCheck(TRUE); // the panel opens
        Send(IDC_HEADER_LIGHTING, 0, SCE_CLICKED);
    }
    auto* button = dlg.Control<CColorSelectCheckButton>(IDC_LIGHTING_COLOUR_FIRST);
    ASSERT_TRUE(button->IsDisplayed());
    // Mode 8 refuses to deselect the last of its two colours, so both must be selected for the
    // later click to succeed. Buttons and record are set together because nothing reloads them
    // here.
    button->m_selected = 1; // both of mode 8's colours are selected
    dlg.Control<CColorSelectCheckButton>(IDC_LIGHTING_COLOUR_FIRST + 1)->m_selected = 1;
    Current().lighting.Lighting1ColorSelected[8] = {1, 1};
    int palettes = 0;
    dlg.m_dialogs.colorPalette = [&](ProfileRecord&, int, int, int) { return ++palettes, false; };
    QWindow* window = dlg.widget()->windowHandle();
    const QPoint at(button->GetRect().CenterPoint().x, button->GetRect().CenterPoint().y);
    QTest::mouseMove(window, at + QPoint(1, 0));
    QTest::mouseMove(window, at);

    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(palettes, 1);
    // Waits past the double-click time, so that a toggle timer wrongly left running would have
    // fired before the check.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    EXPECT_EQ(button->m_selected, 1) << "a double click toggles nothing";

    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(button->m_selected, 1) << "not before the double-click time";
    // Here the real timer runs. The wait ends as soon as the slot is deselected and fails after
    // 3000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->m_selected == 0; }, 3000));
    EXPECT_EQ(Current().lighting.Lighting1ColorSelected[8][0], 0);
    EXPECT_EQ(palettes, 1);
}

TEST_F(LightingHandlerTest, ModeListOpensChoosesAndCloses)
{
    CQuellixDlg& dlg = Open();
    Mode(2);
    auto* combo = dlg.Control<CComboButton>(IDC_LIGHTING_COMBO);
    // The combo reports through its own message, with the control id in wParam and the event in
    // lParam. The highlight is held for as long as the list is open.
    Send(WM_LIGHTING_COMBO_NOTIFY, IDC_LIGHTING_COMBO, SCE_CLICKED);
    CWnd* list = PopupSlots::Main(dlg);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(combo->m_highlightHeld);
    EXPECT_EQ(static_cast<CWndPopup*>(list)->GetResultMessage(), UINT(WM_LIGHTING_POPUP_RESULT));

    Send(WM_LIGHTING_POPUP_CLOSED, IDC_LIGHTING_COMBO, PK_POLLING);
    EXPECT_EQ(PopupSlots::Main(dlg), list) << "a closed-message of another kind leaves the list";

    KeyFunctionResult wave;
    wave.text = QStringLiteral("Wave");
    wave.type = 4;
    // The choice travels as a pointer in lParam, so wave has to outlive the send. Its type becomes
    // the mode value, 4, and its text becomes both the stored name and the combo's text.
    Send(WM_LIGHTING_POPUP_RESULT, IDC_LIGHTING_COMBO, reinterpret_cast<LPARAM>(&wave));
    EXPECT_EQ(PopupSlots::Main(dlg), nullptr);
    EXPECT_FALSE(combo->m_highlightHeld);
    EXPECT_EQ(combo->GetValueText(), QStringLiteral("Wave"));
    EXPECT_EQ(Current().lighting.Lighting1ModeValue[0], 4);
    EXPECT_EQ(Current().lighting.Lighting1Name, u"Wave");
    EXPECT_TRUE(ApplyPending());
    QCoreApplication::sendPostedEvents(); // the closed list goes

    Send(WM_LIGHTING_COMBO_NOTIFY, IDC_LIGHTING_COMBO, SCE_CLICKED);
    ASSERT_NE(PopupSlots::Main(dlg), nullptr);
    // Closing with the list's own kind and no choice must also free the popup slot and release the
    // highlight, or the combo would stay lit.
    Send(WM_LIGHTING_POPUP_CLOSED, IDC_LIGHTING_COMBO, PK_LIGHTING);
    EXPECT_EQ(PopupSlots::Main(dlg), nullptr);
    EXPECT_FALSE(combo->m_highlightHeld);
    QCoreApplication::sendPostedEvents();
}

} // namespace
