/*
 * Checks that a colour button paints only its inner swatch, right and bottom edges excluded, yet
 * takes presses and releases over its whole rectangle.
 */
#include "skin/ColorSelectButton.h"

#include "NoticeRecorder.h"
#include "SyntheticImages.h"

#include <gtest/gtest.h>

TEST(ColorSelectButtonTest, PaintsOnlyTheSwatch)
{
    NoticeRecorder owner;
    CColorSelectButton button(owner.Hwnd(), 3301, {10, 10, 50, 30}, {20, 15, 40, 25}, "", TRUE, TRUE, FALSE);
    button.m_color = RGB(0, 0, 255);
    CMemDC dc(60, 40, RGB(9, 9, 9));
    button.Draw(&dc, {0, 0, 60, 40});
    EXPECT_EQ(PixelAt(dc, 20, 15), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(dc, 39, 24), RGB(0, 0, 255));
    EXPECT_EQ(PixelAt(dc, 40, 24), RGB(9, 9, 9)); // the swatch's right edge lies outside
    EXPECT_EQ(PixelAt(dc, 12, 12), RGB(9, 9, 9)); // the rest of the control shows what is behind
}

TEST(ColorSelectButtonTest, ClicksAnywhereInTheControlCount)
{
    NoticeRecorder owner;
    CColorSelectButton button(owner.Hwnd(), 3301, {10, 10, 50, 30}, {20, 15, 40, 25}, "", TRUE, TRUE, FALSE);
    // Both this point and the release point (12, 28) lie outside the swatch, which spans x 20 to
    // 40 and y 15 to 25, but inside the control.
    button.OnMouseMove(0, 11, 11);
    EXPECT_EQ(button.m_state, STATE_HOVER);
    button.OnLButtonDown(MK_LBUTTON, 11, 11);
    button.OnLButtonUp(0, 12, 28);
    ASSERT_EQ(owner.notices.size(), 2u);
    EXPECT_EQ(owner.notices[0], (NoticeRecorder::Notice{3301, 0, SCE_PRESSED}));
    EXPECT_EQ(owner.notices[1], (NoticeRecorder::Notice{3301, 0, SCE_CLICKED}));
}
