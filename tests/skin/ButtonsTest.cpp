/*
 * Puts one control of each button kind in a test dialog, sends it pointer events and checks the
 * pixels shown, the notices the owner receives and the globals that change. The image colours tell
 * the states apart: red is normal, green hover, blue down or selected, yellow selected and
 * hovered. Radio buttons keep their selection as bits in g_RadioFlags and the tab reads and sets
 * g_CurrentProfile, so the fixture sets both before the dialog opens and puts them back
 * afterwards.
 */
#include "SkinTestDialog.h"
#include "settings/ConfigTable.h"
#include "skin/CheckButton.h"
#include "skin/ImageButton.h"
#include "skin/LinkButton.h"
#include "skin/RadioButton.h"
#include "skin/TabControl.h"

#include <gtest/gtest.h>

namespace {

// Serves the check and radio buttons, which share these loader names; the tab control has setters
// of its own.
template <typename T> void LoadThree(T* control, const ButtonSkins& skins)
{
    control->LoadNormalImage(skins.Path("nr.png"));
    control->LoadHoverImage(skins.Path("ov.png"));
    control->LoadDownImage(skins.Path("dn.png"));
}

// One dialog with one control of each kind under test, laid out side by side.
class ButtonsTest : public ::testing::Test
{
protected:
    ButtonSkins skins;
    SkinTestDialog dlg{400, 200};
    CImageButton* image = nullptr;
    CCheckButton* check = nullptr;
    CRadioButton* radio3036 = nullptr;
    CRadioButton* radio3039 = nullptr;
    CLinkButton* link = nullptr;
    CTabControl* tab = nullptr;
    // Both globals are saved when the fixture is constructed, before SetUp overwrites them.
    uint32_t savedRadio = g_RadioFlags;
    int32_t savedProfile = g_CurrentProfile;

    void SetUp() override
    {
        // Only stored here; the control pointers are null until the dialog has run it, so no test
        // may use them before Open.
        dlg.create = [this](SkinTestDialog& d) {
            HWND h = d.GetSafeHwnd();
            image = new CImageButton(h, 2500, CRect(10, 10, 50, 40), QString(), 0, TRUE, TRUE, FALSE);
            image->LoadNormalImage(skins.Path("nr.png"));
            image->LoadHoverImage(skins.Path("ov.png"));
            check = new CCheckButton(h, 2501, CRect(60, 10, 100, 40), QString(), 0, TRUE, TRUE, FALSE);
            LoadThree(check, skins);
            radio3036 = new CRadioButton(h, 3036, CRect(110, 10, 150, 40), QString(), TRUE, TRUE, FALSE);
            LoadThree(radio3036, skins);
            radio3039 = new CRadioButton(h, 3039, CRect(160, 10, 200, 40), QString(), TRUE, TRUE, FALSE);
            LoadThree(radio3039, skins);
            link = new CLinkButton(h, CRect(210, 10, 300, 40), QStringLiteral("link"), 0, TRUE, TRUE, FALSE);
            tab = new CTabControl(h, 2051, CRect(10, 100, 80, 130), QString(), 0, TRUE, TRUE, FALSE);
            tab->SetNormalImage(skins.Path("nr.png"));
            tab->SetHoverImage(skins.Path("ov.png"));
            tab->LoadSelectedImage(skins.Path("dn.png"));
            tab->LoadSelectedHoverImage(skins.Path("sh.png"));
            for (CControlBase* c :
                 std::initializer_list<CControlBase*>{image, check, radio3036, radio3039, link, tab}) {
                d.Add(c);
            }
        };
        // Bits 5, 7, 9, 19 and 21 are set. Bit 5 belongs to radio 3039 (3039 - 3034 = 5), which
        // therefore starts selected.
        g_RadioFlags = 0x002802A0;
        g_CurrentProfile = 0;
        dlg.Open();
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        g_RadioFlags = savedRadio;
        g_CurrentProfile = savedProfile;
    }
    // Two pixels in from the top left corner, so the result is the control's image and not its
    // neighbourhood.
    QColor At(const CControlBase* c) { return dlg.PixelAt(c->GetRect().left + 2, c->GetRect().top + 2); }
};

} // namespace

TEST_F(ButtonsTest, DialogShowsEachStateImageAtItsRectangle)
{
    EXPECT_TRUE(IsColour(At(image), 255, 0, 0));
    EXPECT_TRUE(IsColour(At(check), 255, 0, 0));
    EXPECT_TRUE(IsColour(At(radio3036), 255, 0, 0));
    EXPECT_TRUE(IsColour(At(radio3039), 0, 0, 255)) << "selected by the initial flags";
    dlg.Move(20, 20);
    EXPECT_TRUE(IsColour(At(image), 0, 255, 0)) << "hover";
    dlg.Press(20, 20);
    // This button was given only a normal and a hover image, so there is no third look to show.
    EXPECT_TRUE(IsColour(At(image), 0, 255, 0)) << "pressed shows the hover image";
    dlg.Release(20, 20);
    dlg.Move(70, 20);
    EXPECT_TRUE(IsColour(At(check), 0, 255, 0));
    EXPECT_TRUE(IsColour(At(image), 255, 0, 0)) << "left again";
    EXPECT_TRUE(IsColour(dlg.PixelAt(5, 5), 0, 0, 0)) << "nothing outside the controls";
    const QImage& frame = dlg.RenderFrame();
    frame.save(QDir::temp().filePath(QStringLiteral("quellix-buttons.png")));
}

TEST_F(ButtonsTest, CheckedBoxKeepsItsDownLookWhileHoveredAndClickToggles)
{
    dlg.Click(70, 20);
    EXPECT_TRUE(check->IsChecked());
    EXPECT_TRUE(IsColour(At(check), 0, 0, 255)) << "checked and hovered: down look";
    dlg.Click(70, 20);
    EXPECT_FALSE(check->IsChecked());
    // The pointer is still on the box after the second click, so it falls back to hover and not to
    // normal.
    EXPECT_TRUE(IsColour(At(check), 0, 255, 0)) << "unchecked by a click: hover look";
    EXPECT_EQ(dlg.notices.back(), (Notice{2501, 0, SCE_CLICKED}));
}

TEST_F(ButtonsTest, DisabledCheckBoxNeitherTogglesNorNotifies)
{
    check->SetDisabled(TRUE);
    dlg.Click(70, 20);
    EXPECT_FALSE(check->IsChecked());
    EXPECT_TRUE(dlg.notices.empty());
}

TEST_F(ButtonsTest, RadioClickSelectsWithinItsGroupOnly)
{
    dlg.Click(120, 20);
    // The group takes bits 0 to 6 for ids 3034 to 3040, and 3036 - 3034 = 2. Comparing the whole
    // group also proves that bit 5 of 3039 was cleared.
    EXPECT_EQ(g_RadioFlags & 0x7F, 1u << 2) << "3036 is bit 2 of the polling group";
    EXPECT_EQ(g_RadioFlags & ~0x7Fu, 0x002802A0u & ~0x7Fu) << "other groups unchanged";
    EXPECT_TRUE(IsColour(At(radio3036), 0, 0, 255));
    EXPECT_TRUE(IsColour(At(radio3039), 255, 0, 0));
    // Drops the notices of the first click, so the list below belongs to the second one alone.
    dlg.notices.clear();
    dlg.Click(120, 20);
    EXPECT_EQ(dlg.notices, (std::vector<Notice>{{3036, 0, SCE_PRESSED}, {3036, 0, SCE_CLICKED}}))
        << "a selected radio notifies again";
}

TEST(RadioBitsTest, TableOfGroups)
{
    struct Case
    {
        int id;
        uint32_t bit;
        uint32_t mask;
    };
    // The mask covers the whole group and the bit is one place in it: 2033 has bit 15, the top of
    // bits 13 to 15, and 3030 has bit 16, the bottom of bits 16 to 19.
    for (Case c : {Case{3034, 1u << 0, 0x7Fu}, Case{3040, 1u << 6, 0x7Fu}, Case{2010, 1u << 8, 3u << 7},
                   Case{3250, 1u << 12, 3u << 11}, Case{2033, 1u << 15, 7u << 13}, Case{3030, 1u << 16, 0xFu << 16},
                   Case{3511, 1u << 21, 3u << 20}}) {
        uint32_t bit = 0, mask = 0;
        ASSERT_TRUE(RadioBitOf(c.id, &bit, &mask)) << c.id;
        EXPECT_EQ(bit, c.bit) << c.id;
        EXPECT_EQ(mask, c.mask) << c.id;
    }
    uint32_t bit = 0, mask = 0;
    // One past 3040, the last id of the first group.
    EXPECT_FALSE(RadioBitOf(3041, &bit, &mask));
}

TEST_F(ButtonsTest, RadioOutsideTheTableOnlyNotifies)
{
    auto* other = new CRadioButton(dlg.GetSafeHwnd(), 2999, CRect(10, 150, 50, 190), QString(), TRUE, TRUE, FALSE);
    dlg.Add(other);
    dlg.Click(20, 160);
    // An id without a bit must leave the flags at the value SetUp gave them.
    EXPECT_EQ(g_RadioFlags, 0x002802A0u);
    EXPECT_EQ(dlg.notices.back(), (Notice{2999, 0, SCE_CLICKED}));
}

TEST_F(ButtonsTest, LinkAlternatesEnterAndLeave)
{
    // The link spans x 210 to 300 and y 10 to 40. The second move stays inside and must add
    // nothing; the third leaves, the fourth enters again and the last leaves.
    dlg.Move(220, 20);
    dlg.Move(230, 25);
    dlg.Move(320, 20);
    dlg.Move(240, 20);
    dlg.Move(380, 150);
    EXPECT_EQ(
        dlg.notices,
        (std::vector<Notice>{{3503, 0, SCE_HOVER}, {3503, 0, SCE_LEAVE}, {3503, 0, SCE_HOVER}, {3503, 0, SCE_LEAVE}}));
}

TEST_F(ButtonsTest, ImageButton3502ReportsMovesOthersDoNot)
{
    auto* flood = new CImageButton(dlg.GetSafeHwnd(), 3502, CRect(100, 150, 200, 190), QString(), 0, TRUE, TRUE, FALSE);
    dlg.Add(flood);
    // These two moves cross the ordinary image button, which must stay silent before the moves
    // over 3502 are counted.
    dlg.Move(20, 20);
    dlg.Move(25, 22);
    EXPECT_TRUE(dlg.notices.empty());
    dlg.Move(120, 160);
    dlg.Move(130, 165);
    // A lower bound, not an exact count; what matters is that each notice is a hover move from
    // 3502.
    EXPECT_GE(dlg.notices.size(), 2u);
    for (const Notice& n : dlg.notices) {
        EXPECT_EQ(n, (Notice{3502, 0, SCE_HOVER_MOVE}));
    }
}

TEST_F(ButtonsTest, TabClickMakesItsProfileCurrentBeforeTheOwnerHears)
{
    // -1 is no profile the test expects, so a click notice that never comes fails the check below.
    int32_t seen = -1;
    dlg.onNotice = [&](const Notice& n) {
        if (n.id == 2051 && n.lParam == SCE_CLICKED) {
            // Read while the notice is being handled, which shows that the profile had changed
            // before the owner was told.
            seen = g_CurrentProfile;
        }
    };
    dlg.Click(20, 110);
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(IsColour(At(tab), 255, 255, 0)) << "selected and hovered";
    dlg.Move(300, 150);
    EXPECT_TRUE(IsColour(At(tab), 0, 0, 255)) << "selected";
}

TEST_F(ButtonsTest, TabRightClickSendsItsIdSelectedOrNot)
{
    // Tab 2051 stands for profile 2, so the first round finds it unselected and the second
    // selected.
    for (int32_t profile : {0, 2}) {
        g_CurrentProfile = profile;
        dlg.notices.clear();
        dlg.Move(20, 110);
        QTest::mouseClick(dlg.Window(), Qt::RightButton, {}, QPoint(20, 110));
        // The id comes both as message and as wParam. Comparing the whole list also proves that
        // the move before the click sent nothing.
        EXPECT_EQ(dlg.notices, (std::vector<Notice>{{2051, 2051, SCE_RCLICK}})) << profile;
    }
}
