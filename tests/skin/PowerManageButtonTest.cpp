/*
 * Drives the power dial with direct mouse calls and checks the position it takes, the notices its
 * owner receives and the image it draws. The dial has eight positions, one per triangular sector.
 * Click points are computed from the same skinmath vertices that SkinMathTest checks.
 * NoticeRecorder stands in as the owner window, so press and click events can be told apart.
 */
#include "skin/PowerManageButton.h"

#include "NoticeRecorder.h"
#include "SyntheticImages.h"
#include "platform/Scale.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

TEST(PowerManageButtonTest, ReleaseInASectorChoosesItsPosition)
{
    for (float s : {1.0f, 1.5f}) {
        // Comes first in the loop body so that the rectangle and the dial are made at this scale;
        // the old scale returns at the end of each pass.
        ScaleGuard scale(s);
        NoticeRecorder owner;
        const CRect rect = DesignRect(200, 100, 340, 180);
        CPowerManageButton dial(owner.Hwnd(), rect, "", 0, TRUE, TRUE, FALSE);
        const auto v = skinmath::PowerDialVertices(rect.left, rect.top, s);
        // Sector k is the triangle of rim points k - 1 and k and the centre, point 9. The average
        // of its corners always lies inside it, far from rounding trouble at the edges.
        for (int k = 1; k <= 8; ++k) {
            const int x = (v[k - 1].x + v[k].x + v[9].x) / 3;
            const int y = (v[k - 1].y + v[k].y + v[9].y) / 3;
            // Cleared each time so that back() can only be a notice from this click. It is the
            // last one because the press sends a notice of its own.
            owner.notices.clear();
            dial.OnLButtonDown(MK_LBUTTON, x, y);
            dial.OnLButtonUp(0, x, y);
            EXPECT_EQ(dial.m_position, k) << s;
            EXPECT_EQ(owner.notices.back(), (NoticeRecorder::Notice{3500, 0, SCE_CLICKED})) << s;
            EXPECT_EQ(dial.m_state, STATE_HOVER);
        }
    }
}

// A release inside the rectangle but in no sector is not a choice: the position stays at its
// initial 6 and the owner hears of the press alone. The later release outside returns the state to
// normal and sends nothing, so the count stays at 1.
TEST(PowerManageButtonTest, ReleaseBelowTheSectorsKeepsThePosition)
{
    NoticeRecorder owner;
    CPowerManageButton dial(owner.Hwnd(), {0, 0, 140, 80}, "", 0, TRUE, TRUE, FALSE);
    EXPECT_EQ(dial.m_position, 6);
    dial.OnLButtonDown(MK_LBUTTON, 70, 76);
    dial.OnLButtonUp(0, 70, 76); // inside the rectangle, below the centre line
    EXPECT_EQ(dial.m_position, 6);
    EXPECT_EQ(owner.Events(), (std::vector<LPARAM>{SCE_PRESSED}));
    dial.OnLButtonUp(0, 300, 30); // outside
    EXPECT_EQ(dial.m_state, STATE_NORMAL);
    EXPECT_EQ(owner.notices.size(), 1u);
}

TEST(PowerManageButtonTest, DrawsTheImageOfThePosition)
{
    TempFolder folder;
    NoticeRecorder owner;
    CPowerManageButton dial(owner.Hwnd(), {0, 0, 20, 10}, "", 0, TRUE, TRUE, FALSE);
    // Loaders in position order, so index k belongs to position k + 1. Image k is filled with red
    // 10 * k, which makes position 1 show red 0 and position 8 show red 70.
    BOOL(CPowerManageButton::*loaders[])
    (const QString&) = {&CPowerManageButton::LoadImage3Min, &CPowerManageButton::LoadImage4Min,
                        &CPowerManageButton::LoadImage5Min, &CPowerManageButton::LoadImage6Min,
                        &CPowerManageButton::LoadImage7Min, &CPowerManageButton::LoadImage8Min,
                        &CPowerManageButton::LoadImage9Min, &CPowerManageButton::LoadImage10Min};
    for (int k = 0; k < 8; ++k) {
        const std::string name = "p" + std::to_string(k) + ".png";
        ASSERT_TRUE((dial.*loaders[k])(WriteSkinPng(folder.Path(), name.c_str(), 20, 10, {QColor(10 * k, 0, 0)})));
    }
    for (int position = 1; position <= 8; ++position) {
        // Set directly to test drawing apart from the mouse handling.
        dial.m_position = position;
        CMemDC dc(20, 10);
        dial.Draw(&dc, {0, 0, 20, 10});
        EXPECT_EQ(PixelAt(dc, 10, 5), RGB(10 * (position - 1), 0, 0));
    }
}
