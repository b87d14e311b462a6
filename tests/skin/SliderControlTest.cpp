/*
 * Drives a CSliderControl through its mouse handlers and checks the step, thumb rectangle, state
 * and notices that follow. A NoticeRecorder plays the window that owns the control, so the order
 * and arguments of the notices can be compared. A press on the thumb starts a drag, moves or
 * DragTo calls then choose the step, and the release ends it. Pointer positions are in the owner's
 * coordinates, not relative to the slider. The last test sends Qt mouse events through a dialog
 * instead.
 */
#include "skin/SliderControl.h"

#include "NoticeRecorder.h"
#include "SkinTestDialog.h"
#include "SyntheticImages.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr int kId = 3260;

struct SliderFixture : ::testing::Test
{
    NoticeRecorder owner;
    CSliderControl slider{owner.Hwnd(), kId, {866, 100, 1051, 120}, 11, 6, 7, "", TRUE, TRUE, FALSE};
};

} // namespace

TEST_F(SliderFixture, StepsSpreadOverTheTrack)
{
    const std::vector<int>& pos = slider.StepPositions();
    ASSERT_EQ(pos.size(), 11u);
    EXPECT_EQ(pos[0], 872);
    EXPECT_EQ(pos[1], 889);
    EXPECT_EQ(pos[10], 1044);
    // 880 is 8 pixels past step 0 and 9 short of step 1, and step 1 is expected, so the change of
    // step comes no later than here.
    slider.OnLButtonDown(MK_LBUTTON, 880, 110); // on the track: no drag
    slider.OnLButtonUp(0, 880, 110);
    EXPECT_EQ(slider.m_stepIndex, 1);
    EXPECT_EQ(owner.Events(), (std::vector<LPARAM>{SCE_PRESSED, SCE_CLICKED}));
}

TEST_F(SliderFixture, DraggingTheThumbReportsTheStepUnderThePointerThenTheClick)
{
    slider.SetPos(2); // thumb from 906 - 6 to 906 + 7
    EXPECT_EQ(slider.ThumbRect(), (CRect{900, 100, 913, 120}));
    slider.OnMouseMove(0, 905, 110);
    slider.OnLButtonDown(MK_LBUTTON, 905, 110);
    EXPECT_TRUE(slider.IsDragging());
    // 930 is nearer to step 3 at 923 than to step 4 at 940; likewise 960 gives step 5 (958) and
    // 995 gives step 7 (992). SCE_DRAGGING carries the step, while the press and the click carry
    // 0.
    slider.OnMouseMove(MK_LBUTTON, 930, 110);
    slider.OnMouseMove(MK_LBUTTON, 960, 112);
    slider.OnMouseMove(MK_LBUTTON, 995, 101);
    slider.OnLButtonUp(0, 995, 101);
    const std::vector<NoticeRecorder::Notice> expected = {{kId, 0, SCE_PRESSED},
                                                          {kId, 3, SCE_DRAGGING},
                                                          {kId, 5, SCE_DRAGGING},
                                                          {kId, 7, SCE_DRAGGING},
                                                          {kId, 0, SCE_CLICKED}};
    EXPECT_EQ(owner.notices, expected);
    EXPECT_EQ(slider.m_stepIndex, 7);
    EXPECT_FALSE(slider.IsDragging());
    EXPECT_EQ(slider.m_state, STATE_HOVER);
}

TEST_F(SliderFixture, PressOnTheTrackDoesNotDrag)
{
    slider.SetPos(0);
    // At step 0 the thumb covers 866..878, so 1000 is bare track.
    slider.OnLButtonDown(MK_LBUTTON, 1000, 110);
    EXPECT_FALSE(slider.IsDragging());
    slider.OnMouseMove(MK_LBUTTON, 1010, 110);
    EXPECT_FALSE(slider.DragTo(MK_LBUTTON, 1020, 110));
    EXPECT_EQ(owner.Events(), (std::vector<LPARAM>{SCE_PRESSED}));
}

TEST_F(SliderFixture, DragOutsideFollowsThroughDragToAndItsReleaseSendsNoClick)
{
    slider.SetPos(2);
    slider.OnLButtonDown(MK_LBUTTON, 905, 110);
    // The dialog forwards its own moves while the button is held, far outside the
    // control.
    EXPECT_TRUE(slider.DragTo(MK_LBUTTON, 1500, 400));
    EXPECT_EQ(owner.notices.back(), (NoticeRecorder::Notice{kId, 10, SCE_DRAGGING}));
    EXPECT_EQ(slider.ThumbRect(), (CRect{1038, 100, 1051, 120})); // snapped to the last step
    // Left of the track the step stops at 0, just as 1500 stopped at 10. The y far below the
    // control does not matter during a drag.
    EXPECT_TRUE(slider.DragTo(MK_LBUTTON, -50, 400));
    EXPECT_EQ(owner.notices.back(), (NoticeRecorder::Notice{kId, 0, SCE_DRAGGING}));
    EXPECT_TRUE(slider.DragTo(MK_LBUTTON, 960, 400));
    // The release at y 400 is outside the control, so the click is left out, but the step of the
    // last drag stays.
    slider.OnLButtonUp(0, 960, 400);
    EXPECT_EQ(owner.notices.back().lParam, SCE_DRAGGING); // no SCE_CLICKED
    EXPECT_EQ(slider.m_stepIndex, 5);
    EXPECT_EQ(slider.m_state, STATE_NORMAL);
    EXPECT_FALSE(slider.DragTo(MK_LBUTTON, 1000, 110));
}

TEST_F(SliderFixture, SetPosClampsToTheSteps)
{
    slider.SetPos(99);
    EXPECT_EQ(slider.m_stepIndex, 10);
    slider.SetPos(-3);
    EXPECT_EQ(slider.m_stepIndex, 0);
}

TEST_F(SliderFixture, MovedSliderKeepsItsStepAndTakesPressesOnItsThumb)
{
    slider.SetPos(4);
    // Step 4 is at 872 + 68.8, thus 940, and its thumb runs from 940 - 6 to 940 + 7. The thumb
    // must take the new rows too, or the press at y 310 would miss it.
    slider.SetRect({866, 300, 1051, 320}); // the layout moved it down
    EXPECT_EQ(slider.m_stepIndex, 4);
    EXPECT_EQ(slider.ThumbRect(), (CRect{934, 300, 947, 320}));
    slider.OnLButtonDown(MK_LBUTTON, 940, 310);
    EXPECT_TRUE(slider.IsDragging());
    slider.SetRect({766, 300, 951, 320}); // and to the left: the points follow
    EXPECT_EQ(slider.StepPositions()[0], 772);
    EXPECT_EQ(slider.StepPositions()[10], 944);
}

TEST(SliderControlTest, OneOrNoStepsDrawAndAnswer)
{
    TempFolder folder;
    // Fewer than two steps leave no gap to divide the track into, so the step has to stay 0
    // through SetPos, press, drag and release.
    for (int steps : {0, 1}) {
        NoticeRecorder owner;
        CSliderControl slider(owner.Hwnd(), kId, {0, 0, 100, 20}, steps, 5, 5, "", TRUE, TRUE, FALSE);
        ASSERT_TRUE(slider.LoadThumbImage(WriteSkinPng(folder.Path(), "t.png", 10, 20, {Qt::red})));
        slider.SetPos(3);
        EXPECT_EQ(slider.m_stepIndex, 0);
        slider.OnLButtonDown(MK_LBUTTON, 3, 5);
        slider.OnMouseMove(MK_LBUTTON, 80, 5);
        slider.DragTo(MK_LBUTTON, 300, 5);
        slider.OnLButtonUp(0, 50, 5);
        EXPECT_EQ(slider.m_stepIndex, 0);
        CMemDC dc(100, 20);
        slider.Draw(&dc, {0, 0, 100, 20});
        EXPECT_EQ(PixelAt(dc, 0, 10), RGB(255, 0, 0));
    }
}

TEST_F(SliderFixture, DrawsTheThumbAtItsStepAndFollowsTheDrag)
{
    TempFolder folder;
    ASSERT_TRUE(slider.LoadThumbImage(WriteSkinPng(folder.Path(), "t.png", 13, 20, {Qt::red})));
    slider.SetPos(3); // 923
    CMemDC dc(1100, 130);
    slider.Draw(&dc, {0, 0, 1100, 130});
    // The 13-pixel thumb covers 923 - 6 = 917 to 929, so the columns on either side stay black.
    EXPECT_EQ(PixelAt(dc, 917, 110), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(dc, 929, 110), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(dc, 916, 110), RGB(0, 0, 0));
    EXPECT_EQ(PixelAt(dc, 930, 110), RGB(0, 0, 0));

    // While dragging, the thumb follows the pointer and stays inside the control.
    slider.OnLButtonDown(MK_LBUTTON, 920, 110);
    slider.OnMouseMove(MK_LBUTTON, 1050, 110);
    CMemDC dragged(1100, 130);
    slider.Draw(&dragged, {0, 0, 1100, 130});
    // Centred on 1050 the thumb would cross the right edge at 1051, so it is held on the last 13
    // columns, 1038..1050.
    EXPECT_EQ(PixelAt(dragged, 1050, 110), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(dragged, 1038, 110), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(dragged, 1037, 110), RGB(0, 0, 0));
}

TEST(SliderControlTest, DragByPointerInADialog)
{
    SkinTestDialog dialog(300, 200);
    dialog.create = [](SkinTestDialog& d) {
        // The fixture's slider shifted 800 pixels left: step 3 is at 123 and step 5 at 158. It is
        // made in the callback because it needs the handle of the dialog's window.
        auto* slider = new CSliderControl(d.GetSafeHwnd(), kId, {66, 100, 251, 120}, 11, 6, 7, "", TRUE, TRUE, FALSE);
        slider->SetPos(2); // the thumb covers 100..112
        d.Add(slider);
    };
    dialog.Open();
    dialog.Move(104, 110);
    dialog.Press(104, 110);
    // Single moves while the button is held: each one is a drag step.
    QTest::mouseMove(dialog.Window(), QPoint(130, 110));
    // QTest is called directly because dialog.Move sends two moves, and the extra one could add a
    // drag notice.
    QTest::mouseMove(dialog.Window(), QPoint(160, 112));
    dialog.Release(160, 112);
    const std::vector<Notice> expected = {
        {kId, 0, SCE_PRESSED}, {kId, 3, SCE_DRAGGING}, {kId, 5, SCE_DRAGGING}, {kId, 0, SCE_CLICKED}};
    EXPECT_EQ(dialog.notices, expected);
    EXPECT_EQ(static_cast<CSliderControl*>(dialog.GetControl(kId))->m_stepIndex, 5);
}
