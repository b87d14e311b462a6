/*
 * Pins down the pure geometry behind the skin controls: sliders, gauges, scroll bars, lists, the
 * power dial and the DPI mask. The functions take plain numbers, mostly pixel edges, a value, a
 * count and the UI scale, so no window is needed. Expected values are chosen at rounding limits,
 * at clamped ends and at zero counts, where a small change in the arithmetic would show first.
 */
#include "skin/SkinMath.h"

#include <gtest/gtest.h>

#include <string>

using namespace skinmath;

// The margins leave 872 to 1044, a span of 172 over 10 gaps. Step 2 is at 872 + 34 = 906, and the
// last step lands exactly on 1044. Adding a truncated 17 ten times would end at 1042, so the
// truncation must not accumulate. Points beyond either end give the nearest step.
TEST(SkinMathTest, SliderStepsAreEvenlySpacedBetweenTheMargins)
{
    const std::vector<int> pos = SliderStepPositions(866, 1051, 6, 7, 11);
    ASSERT_EQ(pos.size(), 11u);
    EXPECT_EQ(pos[0], 872);
    EXPECT_EQ(pos[1], 889); // 172 / 10 truncated
    EXPECT_EQ(pos[2], 906);
    EXPECT_EQ(pos[10], 1044);
    EXPECT_EQ(SliderStepFromX(pos, 879), 0);
    EXPECT_EQ(SliderStepFromX(pos, 880), 1); // exactly on the midpoint: the higher step
    EXPECT_EQ(SliderStepFromX(pos, 0), 0);
    EXPECT_EQ(SliderStepFromX(pos, 5000), 10);
}

// With one step there is no gap to divide the span by. Both counts give a single position at the
// left margin, 10 + 5 = 15, so looking up a step always has an entry to find.
TEST(SkinMathTest, SliderOfFewerThanTwoStepsHasOnePosition)
{
    for (int steps : {0, 1}) {
        const std::vector<int> pos = SliderStepPositions(10, 110, 5, 5, steps);
        ASSERT_EQ(pos.size(), 1u) << steps;
        EXPECT_EQ(pos[0], 15);
        EXPECT_EQ(SliderStepFromX(pos, 500), 0);
    }
}

// Input and expected result for one gauge. y is the screen row where the filled part starts; cut
// is the matching row in the unscaled image, from which it is drawn down to the end.
struct BarCase
{
    const char* name;
    int top, bottom, value, steps, imageHeight;
    float s;
    int y, cut;
};
class BarGaugeTest : public ::testing::TestWithParam<BarCase>
{};
TEST_P(BarGaugeTest, FillsFromTheBottom)
{
    const BarCase& c = GetParam();
    const BarFill f = BarGaugeFill(c.top, c.bottom, c.value, c.steps, c.imageHeight, c.s);
    EXPECT_EQ(f.y, c.y);
    EXPECT_EQ(f.cut, c.cut);
}
// The fill is (value + 1) / steps of the height: value 3 of 8 over 80 pixels fills 40, so with a
// bottom of 100 it starts at 60. At scale 1.5 an eighth of 120 is 15, which grows to 16: y is 104
// and cut is 104 / 1.5, truncated to 69. Values outside the steps are clamped, and zero steps give
// an empty bar without dividing.
INSTANTIATE_TEST_SUITE_P(All, BarGaugeTest,
                         ::testing::Values(BarCase{"lastStepIsFull", 0, 80, 7, 8, 80, 1.0f, 0, 0},
                                           BarCase{"firstStepIsOneEighth", 0, 80, 0, 8, 80, 1.0f, 70, 70},
                                           BarCase{"offsetTop", 20, 100, 3, 8, 80, 1.0f, 60, 40},
                                           BarCase{"oddFillGrowsUpAtOneAndAHalf", 0, 120, 0, 8, 80, 1.5f, 104, 69},
                                           BarCase{"evenFillStaysAtTwo", 0, 160, 0, 8, 80, 2.0f, 140, 70},
                                           BarCase{"valueAboveTheStepsIsClamped", 0, 80, 12, 8, 80, 1.0f, 0, 0},
                                           BarCase{"negativeValueIsClamped", 0, 80, -3, 8, 80, 1.0f, 70, 70},
                                           BarCase{"oneStepIsFull", 0, 80, 0, 1, 80, 1.0f, 0, 0},
                                           BarCase{"noStepsIsEmpty", 0, 80, 0, 0, 80, 1.0f, 80, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

// One battery level with its expected fill. The top is 0 and the image 64 rows high in all cases,
// so bottom is 64 times the scale.
struct BatteryCase
{
    const char* name;
    int level;
    float s;
    int bottom, y, cut;
};
class BatteryFillTest : public ::testing::TestWithParam<BatteryCase>
{};
TEST_P(BatteryFillTest, FillsFiftyUnitsBelowTheOffset)
{
    const BatteryCase& c = GetParam();
    const BarFill f = BatteryFill(0, c.bottom, c.level, 64, c.s);
    EXPECT_EQ(f.y, c.y);
    EXPECT_EQ(f.cut, c.cut);
}
INSTANTIATE_TEST_SUITE_P(All, BatteryFillTest,
                         ::testing::Values(BatteryCase{"emptyShowsOneUnit", 0, 1.0f, 64, 56, 56},
                                           BatteryCase{"fullShowsFiftyUnits", 100, 1.0f, 64, 7, 7},
                                           BatteryCase{"half", 50, 1.0f, 64, 32, 32},
                                           BatteryCase{"levelAboveHundredIsFull", 255, 1.0f, 64, 7, 7},
                                           BatteryCase{"fullAtOneAndAHalf", 100, 1.5f, 96, 10, 6},
                                           BatteryCase{"oddHeightGrowsUp", 6, 1.5f, 96, 80, 53}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bottom is 0 and the top is steps - 1. Halfway up, 50 * 7 / 100 = 3.5 is truncated to 3.
// Positions outside the track are clamped, so a drag may leave the control.
TEST(SkinMathTest, VerticalSliderValueRunsFromBottomToTop)
{
    EXPECT_EQ(VerticalSliderValue(0, 100, 100, 8), 0);
    EXPECT_EQ(VerticalSliderValue(0, 100, 0, 8), 7);
    EXPECT_EQ(VerticalSliderValue(0, 100, 50, 8), 3);
    EXPECT_EQ(VerticalSliderValue(0, 100, -40, 8), 7);
    EXPECT_EQ(VerticalSliderValue(0, 100, 400, 8), 0);
    EXPECT_EQ(VerticalSliderValue(50, 50, 50, 8), 0); // no height: no division
    // Zero steps must give 0, not -1 from steps - 1.
    EXPECT_EQ(VerticalSliderValue(0, 100, 0, 0), 0);
}

// Arguments are the track's first and last row, the position, the page and the range. Both ends
// are inclusive, so a track of 0 to 99 is 100 pixels long.
TEST(SkinMathTest, ScrollThumbFollowsPositionPageAndRange)
{
    // A 100-pixel track: rows 0..99.
    EXPECT_EQ(ScrollThumb(0, 99, 0, 10, 25).top, 0);
    // Page 10 of 25 takes 100 * 10 / 25 = 40 pixels, rows 0 to 39.
    EXPECT_EQ(ScrollThumb(0, 99, 0, 10, 25).bottom, 39); // 40 pixels
    EXPECT_EQ(ScrollThumb(0, 99, 15, 10, 25).top, 60);
    EXPECT_EQ(ScrollThumb(0, 99, 15, 10, 25).bottom, 99); // at the bottom
    EXPECT_EQ(ScrollThumb(0, 99, 10, 30, 25).bottom, 99); // a page beyond the range stays on the track
    EXPECT_EQ(ScrollThumb(20, 119, 7, 3, 0).top, 20);     // no range: the whole track
    EXPECT_EQ(ScrollThumb(20, 119, 7, 3, 0).bottom, 119);
    // The inverse of the thumb's top: 60 * 25 / 100 = 15, while 59 gives 14.75 and is truncated to
    // 14. A range of 0 gives position 0.
    EXPECT_EQ(ScrollPositionFromThumb(60, 0, 99, 25), 15);
    EXPECT_EQ(ScrollPositionFromThumb(59, 0, 99, 25), 14);
    EXPECT_EQ(ScrollPositionFromThumb(60, 0, 99, 0), 0);
}

// The visible count rounds to the nearest row, so 250 / 20 = 12.5 gives 13 and 249 gives 12. The
// row under a point is truncated instead: at scale 2 a row is 40 high, and 59 pixels below the top
// is still row 1.
TEST(SkinMathTest, ListRowsAreTwentyUnitsHigh)
{
    EXPECT_EQ(ListVisibleRows(260, 1.0f), 13);
    EXPECT_EQ(ListVisibleRows(250, 1.0f), 13); // a half row counts
    EXPECT_EQ(ListVisibleRows(249, 1.0f), 12);
    EXPECT_EQ(ListVisibleRows(390, 1.5f), 13);
    EXPECT_EQ(ListRowFromY(119, 100, 1.0f), 0);
    EXPECT_EQ(ListRowFromY(120, 100, 1.0f), 1);
    EXPECT_EQ(ListRowFromY(159, 100, 2.0f), 1);
}

// One scroll adjustment: selected row or -1, current first row, rows that fit, rows in the list,
// and the first row expected afterwards.
struct VisibleCase
{
    const char* name;
    int selected, first, rows, count, expected;
};
class EnsureVisibleTest : public ::testing::TestWithParam<VisibleCase>
{};
TEST_P(EnsureVisibleTest, FirstRow)
{
    const VisibleCase& c = GetParam();
    EXPECT_EQ(EnsureVisibleFirstRow(c.selected, c.first, c.rows, c.count), c.expected);
}
// A selection below the view pulls the first row down just far enough: 20 - 13 + 1 = 8. One above
// the view does not scroll. The result is also limited to count - rows, so 25 rows with 13 visible
// allow at most 12, and to no less than 0 when the list is shorter than the view.
INSTANTIATE_TEST_SUITE_P(All, EnsureVisibleTest,
                         ::testing::Values(VisibleCase{"selectionBelowTheView", 20, 0, 13, 30, 8},
                                           VisibleCase{"selectionJustBelow", 13, 0, 13, 30, 1},
                                           VisibleCase{"selectionInView", 12, 0, 13, 30, 0},
                                           VisibleCase{"selectionAboveStays", 2, 10, 13, 40, 10},
                                           VisibleCase{"noSelectionShortList", -1, 5, 13, 6, 0},
                                           VisibleCase{"noSelectionPastTheEnd", -1, 20, 13, 25, 12},
                                           VisibleCase{"listShrankUnderTheView", 3, 10, 13, 15, 2},
                                           VisibleCase{"neverBelowZero", 0, 0, 13, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Points 0 to 8 run along the rim and point 9 is the centre that all eight sectors share. Testing
// every centroid against every sector shows both that a sector holds its own and that no two claim
// the same point, at each scale.
TEST(SkinMathTest, PowerDialSectorsHoldTheirCentroids)
{
    for (float s : {1.0f, 1.5f, 2.0f}) {
        const std::vector<DialPoint> v = PowerDialVertices(100, 200, s);
        ASSERT_EQ(v.size(), 10u);
        EXPECT_EQ(v[9].x, 100 + static_cast<int>(70 * s));
        for (int k = 1; k <= 8; ++k) {
            const int cx = (v[k - 1].x + v[k].x + v[9].x) / 3;
            const int cy = (v[k - 1].y + v[k].y + v[9].y) / 3;
            for (int j = 1; j <= 8; ++j) {
                const std::vector<DialPoint> sector = {v[j - 1], v[j], v[9]};
                EXPECT_EQ(PolygonContains(sector, cx, cy), j == k) << "s " << s << " centroid " << k << " in " << j;
            }
        }
        // Below the centre line lies no sector.
        for (int j = 1; j <= 8; ++j) {
            EXPECT_FALSE(PolygonContains({v[j - 1], v[j], v[9]}, v[9].x, v[9].y + 5));
        }
    }
}

// Bits 0 to stage are set, which is (1 << (stage + 1)) - 1: stage 3 gives 0x0F, and stage 7 fills
// the byte.
TEST(SkinMathTest, DpiMaskSelectsTheStageAndAllBelow)
{
    EXPECT_EQ(DpiRadioMaskUpTo(0), 0x01u);
    EXPECT_EQ(DpiRadioMaskUpTo(1), 0x03u);
    EXPECT_EQ(DpiRadioMaskUpTo(3), 0x0Fu);
    EXPECT_EQ(DpiRadioMaskUpTo(7), 0xFFu);
}
