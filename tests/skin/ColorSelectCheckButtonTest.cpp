/*
 * Feeds mouse calls straight to a colour check button and records what its owner receives, then
 * draws it to check the frame and the swatch. The button reports clicks but leaves its own
 * selection alone, so the drawing test sets m_selected itself. The swatch rectangle passed in is
 * empty, and the button is expected to work out an inset one.
 */
#include "skin/ColorSelectCheckButton.h"

#include "NoticeRecorder.h"
#include "SyntheticImages.h"

#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kNormal = RGB(200, 0, 0);
constexpr COLORREF kSelected = RGB(0, 200, 0);

} // namespace

TEST(ColorSelectCheckButtonTest, DoubleClickReachesTheOwnerAsPressClickDoubleClickClick)
{
    NoticeRecorder owner;
    CColorSelectCheckButton button(owner.Hwnd(), 3130, {0, 0, 30, 30}, {}, "", TRUE, TRUE, FALSE);
    // A double click arrives as down, up, double click, up.
    button.OnMouseMove(0, 5, 5);
    button.OnLButtonDown(MK_LBUTTON, 5, 5);
    button.OnLButtonUp(0, 5, 5);
    button.OnLButtonDblClk(MK_LBUTTON, 5, 5);
    button.OnLButtonUp(0, 5, 5);
    EXPECT_EQ(owner.Events(), (std::vector<LPARAM>{SCE_PRESSED, SCE_CLICKED, SCE_DBLCLK, SCE_CLICKED}));
    EXPECT_EQ(button.m_selected, 0); // the owner decides what a click selects
    EXPECT_EQ(button.m_state, STATE_HOVER);
}

TEST(ColorSelectCheckButtonTest, DisabledSendsNothing)
{
    NoticeRecorder owner;
    // The last argument disables the button here; it is FALSE in the other tests.
    CColorSelectCheckButton button(owner.Hwnd(), 3130, {0, 0, 30, 30}, {}, "", TRUE, TRUE, TRUE);
    EXPECT_FALSE(button.OnLButtonDown(MK_LBUTTON, 5, 5));
    EXPECT_FALSE(button.OnLButtonUp(0, 5, 5));
    EXPECT_FALSE(button.OnLButtonDblClk(0, 5, 5));
    EXPECT_TRUE(owner.notices.empty());
    EXPECT_EQ(button.m_state, STATE_NORMAL);
}

TEST(ColorSelectCheckButtonTest, DrawsTheFrameBySelectionAndTheSwatchInsetByThreeUnits)
{
    TempFolder folder;
    for (float s : {1.0f, 2.0f}) {
        // The scale has to be in force before the button is built and drawn.
        ScaleGuard scale(s);
        NoticeRecorder owner;
        CColorSelectCheckButton button(owner.Hwnd(), 3130, {0, 0, 40, 40}, {}, "", TRUE, TRUE, FALSE);
        ASSERT_TRUE(button.LoadNormalImage(WriteSkinPng(folder.Path(), "n.png", 40, 40, {ToQColor(kNormal)})));
        ASSERT_TRUE(button.LoadSelectedImage(WriteSkinPng(folder.Path(), "s.png", 40, 40, {ToQColor(kSelected)})));
        button.m_color = RGB(0, 0, 255);
        // Scale 1 gives 3, so the swatch covers pixels 3 to 36 of 40; scale 2 gives 6 and pixels 6
        // to 33. The four checks below look at both sides of each edge.
        const int inset = int(3 * s);
        for (int selected : {0, 1}) {
            button.m_selected = selected;
            CMemDC dc(40, 40);
            button.Draw(&dc, {0, 0, 40, 40});
            EXPECT_EQ(PixelAt(dc, inset - 1, 20), selected ? kSelected : kNormal) << s;
            EXPECT_EQ(PixelAt(dc, inset, 20), RGB(0, 0, 255)) << s;
            EXPECT_EQ(PixelAt(dc, 39 - inset, 20), RGB(0, 0, 255)) << s;
            EXPECT_EQ(PixelAt(dc, 40 - inset, 20), selected ? kSelected : kNormal) << s;
        }
        EXPECT_EQ(button.m_swatch, (CRect{inset, inset, 40 - inset, 40 - inset}));
    }
}
