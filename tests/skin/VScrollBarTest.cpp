/*
 * Checks the layout, hit parts, thumb drag and drawing of a CVScrollBar against hand-computed
 * rows. SetScrollInfo takes the position, the visible rows and the total, and the thumb's size and
 * place follow from these. The mouse handlers then turn pointer rows back into positions, and a
 * NoticeRecorder collects what the bar tells its owner. Most expectations rest on a page of 10 in
 * a list of 25, which gives a 40-row thumb and 4 rows of travel per position.
 */
#include "skin/VScrollBar.h"

#include "NoticeRecorder.h"
#include "SyntheticImages.h"

#include <gtest/gtest.h>

namespace {

constexpr int kId = 2016;
constexpr COLORREF kFrame0 = RGB(200, 0, 0);
constexpr COLORREF kFrame1 = RGB(0, 200, 0);
constexpr COLORREF kFrame2 = RGB(0, 0, 200);

// A bar 139 pixels high with 20-pixel arrows: the track is rows 20..119, 100
// pixels.
struct ScrollBarFixture : ::testing::Test
{
    void SetUp() override
    {
        // Each image holds three frames side by side, 48 / 3 = 16 pixels wide like the bar. Frame
        // 0 is the normal look and frame 1 the hovered one.
        bar.SetArrowImages(SolidImage(48, 20, {ToQColor(kFrame0), ToQColor(kFrame1), ToQColor(kFrame2)}),
                           SolidImage(48, 20, {ToQColor(kFrame0), ToQColor(kFrame1), ToQColor(kFrame2)}));
    }
    void Press(int y)
    {
        bar.OnLButtonDown(MK_LBUTTON, 8, y);
        bar.OnLButtonUp(0, 8, y);
    }
    std::unique_ptr<CMemDC> Render()
    {
        // The background is a colour that no check expects, so a pixel the bar failed to paint
        // cannot pass by accident.
        auto dc = std::make_unique<CMemDC>(16, 139, RGB(1, 2, 3));
        bar.Draw(dc.get(), {0, 0, 16, 139});
        return dc;
    }

    NoticeRecorder owner;
    CVScrollBar bar{owner.Hwnd(), kId, {0, 0, 16, 139}, "", TRUE, TRUE, FALSE};
};

} // namespace

TEST_F(ScrollBarFixture, LaysOutArrowsTrackAndThumb)
{
    // The bottom of these rectangles is the last row itself, not the one after it: the arrow ends
    // at 19 and the track begins at 20.
    EXPECT_EQ(bar.UpArrowRect(), (CRect{0, 0, 16, 19}));
    EXPECT_EQ(bar.DownArrowRect(), (CRect{0, 120, 16, 139}));
    EXPECT_EQ(bar.TrackRect(), (CRect{0, 20, 16, 119}));
    EXPECT_EQ(bar.ThumbRect(), bar.TrackRect());
    // 10 of 25 rows are visible, so the thumb takes 100 * 10 / 25 = 40 rows. The other 60 rows are
    // shared by the 15 positions, 4 rows each, which puts position 15 at 20 + 60 = 80.
    bar.SetScrollInfo(0, 10, 25);
    EXPECT_EQ(bar.ThumbRect(), (CRect{0, 20, 16, 59})); // 40 rows at the top
    bar.SetScrollInfo(15, 10, 25);
    EXPECT_EQ(bar.ThumbRect(), (CRect{0, 80, 16, 119})); // at the bottom
}

TEST_F(ScrollBarFixture, EachPressNamesThePartItHit)
{
    bar.SetScrollInfo(5, 10, 25); // thumb rows 40..79
    struct Case
    {
        int y;
        WPARAM part;
    };
    // 39 and 40 lie on either side of the thumb's top row, so they pin the border between paging
    // up and grabbing the thumb.
    for (const Case c : {Case{5, SBP_LINEUP}, Case{130, SBP_LINEDOWN}, Case{40, SBP_THUMB}, Case{60, SBP_THUMB},
                         Case{39, SBP_PAGEUP}, Case{25, SBP_PAGEUP}, Case{100, SBP_PAGEDOWN}}) {
        owner.notices.clear();
        Press(c.y);
        ASSERT_FALSE(owner.notices.empty());
        EXPECT_EQ(owner.notices[0], (NoticeRecorder::Notice{kId, c.part, SCE_PRESSED})) << c.y;
        EXPECT_EQ(owner.notices.back(), (NoticeRecorder::Notice{kId, 0, SCE_CLICKED})) << c.y;
    }
}

TEST_F(ScrollBarFixture, ThumbDragReportsNewPositionsAndStopsAtTheEnd)
{
    bar.SetScrollInfo(5, 10, 25);
    bar.OnMouseMove(0, 8, 50);
    bar.OnLButtonDown(MK_LBUTTON, 8, 50); // grabbed 10 rows below the thumb's top
    EXPECT_TRUE(bar.m_dragging);
    owner.notices.clear();
    // The grab distance of 10 is kept, so the top is 60 - 10 = 50. That is 30 of 60 rows, or 7.5
    // positions, cut to 7.
    bar.OnMouseMove(MK_LBUTTON, 8, 60); // thumb top 50: position 7
    EXPECT_EQ(bar.m_position, 7);
    bar.OnMouseMove(MK_LBUTTON, 8, 300); // to the end: top 80, position 15
    EXPECT_EQ(bar.m_position, 15);
    EXPECT_EQ(bar.DragRect(), (CRect{0, 80, 16, 119}));
    bar.OnMouseMove(MK_LBUTTON, 8, 400); // already at the end
    EXPECT_TRUE(bar.DragTo(MK_LBUTTON, 300, 900));
    // Four moves give two notices, because the last two leave the position at 15.
    EXPECT_EQ(owner.Events(), (std::vector<LPARAM>{SCE_DRAGGING, SCE_DRAGGING}));
    EXPECT_TRUE(bar.DragTo(MK_LBUTTON, 300,
                           -500)); // clamped to the bar's top: the thumb at the track top
    EXPECT_EQ(bar.m_position, 0);
    EXPECT_EQ(bar.DragRect().top, 20);
    bar.OnMouseMove(MK_LBUTTON, 8, 60);
    EXPECT_EQ(bar.m_position, 7);
    // The release snaps the thumb to the position.
    bar.OnLButtonUp(0, 8, 60);
    EXPECT_FALSE(bar.m_dragging);
    EXPECT_EQ(owner.notices.back(), (NoticeRecorder::Notice{kId, 0, SCE_CLICKED}));
    // During the drag the thumb's top was at 50; at rest, position 7 belongs at 20 + 7 * 4 = 48.
    EXPECT_EQ(bar.ThumbRect(), (CRect{0, 48, 16, 87}));
    EXPECT_FALSE(bar.DragTo(MK_LBUTTON, 8, 100));
}

TEST_F(ScrollBarFixture, ReleaseOutsideEndsADragWithAClick)
{
    bar.SetScrollInfo(0, 10, 25);
    bar.OnMouseMove(0, 8, 30);
    bar.OnLButtonDown(MK_LBUTTON, 8, 30);
    // The top goes to 70 - 10 = 60, which is position 10, so the thumb then rests on rows 60..99
    // and the later press at 110 falls on the track below it.
    bar.DragTo(MK_LBUTTON, 200, 70);
    bar.OnLButtonUp(0, 200, 70);
    EXPECT_EQ(owner.notices.back(), (NoticeRecorder::Notice{kId, 0, SCE_CLICKED}));
    EXPECT_FALSE(bar.ThumbHover());
    EXPECT_EQ(bar.m_state, STATE_NORMAL);
    // Without a drag a release outside sends nothing.
    owner.notices.clear();
    bar.OnLButtonDown(MK_LBUTTON, 8, 110);
    bar.OnLButtonUp(0, 200, 70);
    EXPECT_EQ(owner.Events(), (std::vector<LPARAM>{SCE_PRESSED}));
}

TEST_F(ScrollBarFixture, EmptyRangeForgetsThePreviousList)
{
    bar.SetScrollInfo(20, 10, 40);
    bar.SetScrollInfo(0, 0, 0); // a folder: no steps to scroll
    EXPECT_EQ(bar.ThumbRect(), bar.TrackRect());
    EXPECT_EQ(bar.m_range, 0);
    owner.notices.clear();
    bar.OnMouseMove(0, 8, 60);
    bar.OnLButtonDown(MK_LBUTTON, 8, 60);
    // With a range of 0 the drag has nowhere to go, so no SCE_DRAGGING may appear between press
    // and click.
    bar.OnMouseMove(MK_LBUTTON, 8, 90);
    bar.OnLButtonUp(0, 8, 90);
    EXPECT_EQ(owner.Events(), (std::vector<LPARAM>{SCE_PRESSED, SCE_CLICKED}));
    EXPECT_EQ(bar.m_position, 0);
    EXPECT_EQ(bar.ThumbRect(),
              bar.TrackRect()); // not the thumb of the 40-row list
}

TEST_F(ScrollBarFixture, DrawsTrackArrowsAndThumbByHover)
{
    bar.SetScrollInfo(5, 10, 25); // thumb rows 40..79
    auto dc = Render();
    EXPECT_EQ(PixelAt(*dc, 8, 5), kFrame0);
    EXPECT_EQ(PixelAt(*dc, 8, 130), kFrame0);
    EXPECT_EQ(PixelAt(*dc, 8, 100), COLORREF(0x101010));
    // Column 0 and row 40 belong to the thumb's border, and (8, 50) to its inside. On hover the
    // border changes to 0xDEA035, which as a COLORREF is blue, since red is the lowest byte.
    EXPECT_EQ(PixelAt(*dc, 0, 50), COLORREF(0x1F1F1F));
    EXPECT_EQ(PixelAt(*dc, 8, 40), COLORREF(0x1F1F1F));
    EXPECT_EQ(PixelAt(*dc, 8, 50), COLORREF(0x323232));

    bar.OnMouseMove(0, 8, 5); // over the up arrow
    EXPECT_TRUE(bar.UpHover());
    dc = Render();
    EXPECT_EQ(PixelAt(*dc, 8, 5), kFrame1);
    EXPECT_EQ(PixelAt(*dc, 8, 130), kFrame0);

    bar.OnMouseMove(0, 8, 50); // over the thumb
    EXPECT_TRUE(bar.ThumbHover());
    EXPECT_FALSE(bar.UpHover());
    dc = Render();
    EXPECT_EQ(PixelAt(*dc, 0, 50), COLORREF(0xDEA035));
    EXPECT_EQ(PixelAt(*dc, 8, 50), COLORREF(0x1F1F1F));

    bar.OnMouseMove(0, 100, 50); // left the bar
    EXPECT_FALSE(bar.ThumbHover());
    EXPECT_EQ(bar.m_state, STATE_NORMAL);
}
