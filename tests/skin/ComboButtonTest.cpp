#include "skin/ComboButton.h"

#include "NoticeRecorder.h"
#include "SyntheticImages.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr int kId = 3110;
constexpr COLORREF kNormal = RGB(90, 0, 0);
constexpr COLORREF kHover = RGB(0, 90, 0);

struct ComboFixture : ::testing::Test
{
    NoticeRecorder owner;
    CComboButton combo{owner.Hwnd(), WM_POLLING_COMBO_NOTIFY, kId, {0, 0, 100, 20}, "", DT_CENTER, TRUE, TRUE, FALSE,
                       "1000Hz"};

    void MoveInside(int times)
    {
        for (int i = 0; i < times; ++i) {
            combo.OnMouseMove(0, 10 + i % 50, 10);
        }
    }
    int Count(LPARAM event) const
    {
        int n = 0;
        for (const auto& notice : owner.notices) {
            n += notice.lParam == event ? 1 : 0;
        }
        return n;
    }
};

} // namespace

TEST_F(ComboFixture, SendsFiveHoversThenOneLeaveUnderItsNotifyMessage)
{
    MoveInside(20);
    EXPECT_EQ(Count(SCE_HOVER), 5);
    combo.OnMouseMove(0, 150, 10);
    combo.OnMouseMove(0, 160, 10);
    EXPECT_EQ(Count(SCE_LEAVE), 1);
    for (const auto& notice : owner.notices) {
        EXPECT_EQ(notice.msg, WM_POLLING_COMBO_NOTIFY);
        EXPECT_EQ(notice.wParam, WPARAM(kId));
    }
    // Coming back counts afresh.
    MoveInside(7);
    EXPECT_EQ(Count(SCE_HOVER), 10);
}

TEST_F(ComboFixture, HeldHighlightKeepsTheHoverLookAndSendsNoLeave)
{
    TempFolder folder;
    ASSERT_TRUE(combo.LoadNormalImage(WriteSkinPng(folder.Path(), "n.png", 100, 20, {ToQColor(kNormal)})));
    ASSERT_TRUE(combo.LoadHoverImage(WriteSkinPng(folder.Path(), "h.png", 100, 20, {ToQColor(kHover)})));
    MoveInside(2);
    combo.m_highlightHeld = TRUE; // its popup opened
    combo.OnMouseMove(0, 150, 10);
    EXPECT_EQ(Count(SCE_LEAVE), 0);
    EXPECT_EQ(combo.m_state, STATE_NORMAL);
    CMemDC dc(100, 20);
    combo.Draw(&dc, {0, 0, 100, 20});
    EXPECT_EQ(PixelAt(dc, 2, 2), kHover);

    combo.m_highlightHeld = FALSE; // its popup closed
    CMemDC dc2(100, 20);
    combo.Draw(&dc2, {0, 0, 100, 20});
    EXPECT_EQ(PixelAt(dc2, 2, 2), kNormal);
    combo.OnMouseMove(0, 150, 10);
    EXPECT_EQ(Count(SCE_LEAVE), 1);
}

TEST_F(ComboFixture, PressGoesUnderTheIdAndTheClickUnderTheNotifyMessage)
{
    combo.OnMouseMove(0, 10, 10);
    owner.notices.clear();
    combo.OnLButtonDown(MK_LBUTTON, 10, 10);
    combo.OnLButtonUp(0, 10, 10);
    ASSERT_EQ(owner.notices.size(), 2u);
    EXPECT_EQ(owner.notices[0], (NoticeRecorder::Notice{UINT(kId), 0, SCE_PRESSED}));
    EXPECT_EQ(owner.notices[1], (NoticeRecorder::Notice{WM_POLLING_COMBO_NOTIFY, WPARAM(kId), SCE_CLICKED}));
}

TEST_F(ComboFixture, ReleaseOutsideSendsNothing)
{
    combo.OnLButtonDown(MK_LBUTTON, 10, 10);
    owner.notices.clear();
    combo.OnLButtonUp(0, 300, 10);
    EXPECT_TRUE(owner.notices.empty());
    EXPECT_EQ(combo.m_state, STATE_NORMAL);
}

TEST_F(ComboFixture, SetValueTextRepaintsTheCombo)
{
    const int before = owner.InvalidateCount();
    combo.SetValueText("500Hz");
    EXPECT_EQ(combo.GetValueText(), "500Hz");
    EXPECT_EQ(owner.InvalidateCount(), before + 1);
}
