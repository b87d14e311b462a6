/*
 * Checks a CVerticalSliderControl whose values count upwards from the bottom, 0 to 7 for eight
 * steps. The first tests feed it pointer moves and out-of-range values and compare the value and
 * the notices. The parameterised test draws it into a memory context at several scales and counts
 * the filled rows in the middle column.
 */
#include "skin/VerticalSliderControl.h"

#include "NoticeRecorder.h"
#include "SyntheticImages.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr int kId = 3270;
constexpr COLORREF kBack = RGB(30, 30, 30);
constexpr COLORREF kFill = RGB(0, 160, 255);

} // namespace

TEST(VerticalSliderControlTest, PressAndDragSetTheValueFromThePointer)
{
    NoticeRecorder owner;
    CVerticalSliderControl bar(owner.Hwnd(), kId, {0, 0, 20, 80}, 8, 3, 3, "", TRUE, TRUE, FALSE);
    bar.OnMouseMove(0, 10, 79);
    bar.OnLButtonDown(MK_LBUTTON, 10, 79);
    EXPECT_EQ(bar.GetValue(), 0);
    // Row 45 is 35 rows above the bottom edge, a little under half way up, and counts as step 3;
    // row 0 is the top step, 7.
    bar.OnMouseMove(MK_LBUTTON, 10, 45);
    bar.OnMouseMove(MK_LBUTTON, 10, 0);
    // The value is already 7, and this move is still expected to send SCE_DRAGGING, so an owner
    // must accept repeated values.
    bar.OnMouseMove(MK_LBUTTON, 10, -30); // clamped to the top
    bar.OnLButtonUp(0, 10, 5);
    const std::vector<NoticeRecorder::Notice> expected = {{kId, 0, SCE_PRESSED},
                                                          {kId, 3, SCE_DRAGGING},
                                                          {kId, 7, SCE_DRAGGING},
                                                          {kId, 7, SCE_DRAGGING},
                                                          {kId, 0, SCE_CLICKED}};
    EXPECT_EQ(owner.notices, expected);
    EXPECT_EQ(bar.GetValue(), 7);
    EXPECT_FALSE(bar.IsDragging());
}

TEST(VerticalSliderControlTest, SetValueClampsToTheSteps)
{
    NoticeRecorder owner;
    CVerticalSliderControl bar(owner.Hwnd(), kId, {0, 0, 20, 80}, 8, 0, 0, "", TRUE, TRUE, FALSE);
    bar.SetValue(12);
    EXPECT_EQ(bar.GetValue(), 7);
    bar.SetValue(-1);
    EXPECT_EQ(bar.GetValue(), 0);
}

struct BarLookCase
{
    const char* name;
    float s;
    int value;
    int fillRows;
};
class BarLookTest : public ::testing::TestWithParam<BarLookCase>
{};

TEST_P(BarLookTest, FillsFromTheBottomInProportion)
{
    const BarLookCase& c = GetParam();
    // Built before the bar and destroyed after it, so the bar lives wholly under this scale.
    ScaleGuard scale(c.s);
    TempFolder folder;
    NoticeRecorder owner;
    const int w = int(20 * c.s), h = int(80 * c.s);
    CVerticalSliderControl bar(owner.Hwnd(), kId, {0, 0, w, h}, 8, 0, 0, "", TRUE, TRUE, FALSE);
    // The images stay 20 by 80 while the bar grows with the scale, so a full fill at scale 2 has
    // to cover 160 rows.
    ASSERT_TRUE(bar.SetBackImage(WriteSkinPng(folder.Path(), "b.png", 20, 80, {ToQColor(kBack)})));
    ASSERT_TRUE(bar.LoadFillImage(WriteSkinPng(folder.Path(), "f.png", 20, 80, {ToQColor(kFill)})));
    bar.SetValue(c.value);
    CMemDC dc(w, h);
    bar.Draw(&dc, {0, 0, w, h});
    EXPECT_EQ(CountInColumn(dc, w / 2, 0, h, kFill), c.fillRows);
    // With the count above, a filled bottom row and a plain top row show that the fill grows from
    // the bottom.
    EXPECT_EQ(PixelAt(dc, w / 2, h - 1), kFill);
    if (c.fillRows < h) {
        EXPECT_EQ(PixelAt(dc, w / 2, 0), kBack);
    }
}

// The fill is (value + 1) eighths of the height: value 3 gives 4 * 80 / 8 = 40 rows, and value 0
// still shows 10. At scale 1.5 the bar has 120 rows, an eighth is 15, and that odd number becomes
// 16.
INSTANTIATE_TEST_SUITE_P(All, BarLookTest,
                         ::testing::Values(BarLookCase{"topValueIsFull", 1.0f, 7, 80},
                                           BarLookCase{"bottomValueIsOneEighth", 1.0f, 0, 10},
                                           BarLookCase{"half", 1.0f, 3, 40},
                                           BarLookCase{"oddFillGrowsOnePixelUp", 1.5f, 0, 16},
                                           BarLookCase{"fullAtTwo", 2.0f, 7, 160}),
                         [](const auto& info) { return std::string(info.param.name); });
