/*
 * Table checks for small rules that turn a stored value or an id into what a panel shows: visible
 * lighting rows, slider positions, the polling button, texts and hover numbers. Values outside the
 * usual range are included, since those need a defined answer too.
 */
#include "app/PanelRules.h"

#include "settings/KeyTables.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelRulesTest, LightingRowsFollowTheMode)
{
    struct Row
    {
        int mode;
        bool colour0, colour1, speed, brightness, direction;
    };
    // A mode outside the table, here 200, gets the speed row alone, the same as modes 2, 4, 7 and
    // 9.
    const Row rows[] = {
        {0, false, false, false, false, false},  {1, false, false, true, false, true},
        {2, false, false, true, false, false},   {3, true, false, true, false, false},
        {4, false, false, true, false, false},   {5, false, false, false, true, false},
        {6, true, false, false, true, false},    {7, false, false, true, false, false},
        {8, true, true, true, false, false},     {9, false, false, true, false, false},
        {200, false, false, true, false, false},
    };
    for (const Row& r : rows) {
        // Names the mode in a failure, as the rows share the same check lines.
        SCOPED_TRACE(r.mode);
        const LightingRows l = LightingRowsForMode(r.mode);
        EXPECT_EQ(l.colour0, r.colour0);
        EXPECT_EQ(l.colourLabel, r.colour0);
        EXPECT_EQ(l.colour1, r.colour1);
        EXPECT_EQ(l.speedRow, r.speed);
        EXPECT_EQ(l.speedBar, r.speed);
        EXPECT_EQ(l.brightnessRow, r.brightness);
        EXPECT_EQ(l.brightnessBar, r.brightness);
        EXPECT_EQ(l.direction, r.direction);
    }
}

TEST(PanelRulesTest, SliderPositionsStayOnTheTrack)
{
    // The second argument counts positions, so 31 allows 0 to 30; a count of 0 still gives 0 and
    // not -1.
    EXPECT_EQ(ClampSliderPosition(4, 30), 4);
    EXPECT_EQ(ClampSliderPosition(-1, 30), 0);  // a power time of 0
    EXPECT_EQ(ClampSliderPosition(99, 31), 30); // a debounce of 99
    EXPECT_EQ(ClampSliderPosition(5, 0), 0);
}

TEST(PanelRulesTest, PollingRateButtons)
{
    EXPECT_EQ(PollingButtonForRate(0), 0);
    EXPECT_EQ(PollingButtonForRate(2), 2);
    EXPECT_EQ(PollingButtonForRate(3), 3);
    EXPECT_EQ(PollingButtonForRate(6), 3); // 8000 Hz shows as the 1000 Hz button
    EXPECT_EQ(PollingButtonForRate(-4), 3);
}

TEST(PanelRulesTest, TextsAndHoverNumbers)
{
    EXPECT_EQ(PowerSliderText(u"after ", 5, u" min"), u"after 5 min");
    EXPECT_EQ(BrightnessText(5), g_PercentNames[1]);
    EXPECT_EQ(BrightnessText(-1), g_PercentNames[3]);
    // The number is the id minus 2012 for these combos, 2016 giving 4, and 0 for an id that is no
    // button combo.
    EXPECT_EQ(HoverButtonForId(2016), 4);
    EXPECT_EQ(HoverButtonForId(2026), 14);
    EXPECT_EQ(HoverButtonForId(3100), 0);
}

} // namespace
