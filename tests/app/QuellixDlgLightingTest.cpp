// The lighting panel's handlers on the started window.
#include "HandlerFixture.h"

#include "app/PanelRules.h"
#include "skin/ColorSelectCheckButton.h"

namespace {

class LightingHandlerTest : public HandlerTest
{
protected:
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
    EXPECT_EQ(Dirty(), std::set<DirtyGroup>{DirtyGroup::Performance});
    EXPECT_FALSE(ApplyPending()) << "dragging starts no apply";

    speed->SetPos(1);
    Send(IDC_SPEED_SLIDER, 0, SCE_CLICKED);
    EXPECT_EQ(LabelOf(IDC_SPEED_TEXT), QStringLiteral("2"));
    EXPECT_EQ(Current().lighting.Lighting1Speed[2], 1);
    EXPECT_TRUE(ApplyPending());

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
    const uint32_t own = Current().lighting.Lighting1FixedColor[8][1];
    Send(IDC_LIGHTING_COLOUR_FIRST + 1, 0, SCE_DBLCLK);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(button->m_color, own);
    EXPECT_TRUE(ApplyPending());
    EXPECT_EQ(Dirty(), std::set<DirtyGroup>{DirtyGroup::Performance});

    // A mode the colour table has no row for opens no palette.
    Settle();
    Current().lighting.Lighting1ModeValue = {200, 0, 0};
    Send(IDC_LIGHTING_COLOUR_FIRST + 1, 0, SCE_DBLCLK);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(ApplyPending());
}

TEST_F(LightingHandlerTest, ModeListOpensChoosesAndCloses)
{
    CQuellixDlg& dlg = Open();
    Mode(2);
    auto* combo = dlg.Control<CComboButton>(IDC_LIGHTING_COMBO);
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
    Send(WM_LIGHTING_POPUP_CLOSED, IDC_LIGHTING_COMBO, PK_LIGHTING);
    EXPECT_EQ(PopupSlots::Main(dlg), nullptr);
    EXPECT_FALSE(combo->m_highlightHeld);
    QCoreApplication::sendPostedEvents();
}

} // namespace
