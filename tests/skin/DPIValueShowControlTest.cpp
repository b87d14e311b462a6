/*
 * Checks a DPI gauge by counting fill-coloured pixels in one column of its drawing. The step count
 * comes from the table built for a sensor, and the filled height is then 100 * (index + 1) / count
 * rows, cut to a whole number. Mouse input is checked through the notices that a recording owner
 * collects.
 */
#include "skin/DPIValueShowControl.h"

#include "NoticeRecorder.h"
#include "SyntheticImages.h"
#include "settings/DpiTables.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr int kId = 3280;
constexpr COLORREF kBack = RGB(30, 30, 30);
constexpr COLORREF kFill = RGB(0, 160, 255);

struct DpiGaugeFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(gauge.SetBackImage(WriteSkinPng(folder.Path(), "b.png", 10, 100, {ToQColor(kBack)})));
        ASSERT_TRUE(gauge.LoadFillImage(WriteSkinPng(folder.Path(), "f.png", 10, 100, {ToQColor(kFill)})));
    }
    // The gauge is 100 pixels high, so the number of fill rows reads as a percentage.
    int FillRows()
    {
        CMemDC dc(10, 100);
        gauge.Draw(&dc, {0, 0, 10, 100});
        return CountInColumn(dc, 5, 0, 100, kFill);
    }

    TempFolder folder;
    NoticeRecorder owner;
    CDPIValueShowControl gauge{owner.Hwnd(), kId, {0, 0, 10, 100}, 1, 0, 0, "", TRUE, TRUE, FALSE};
};

} // namespace

TEST_F(DpiGaugeFixture, ShowsTheStepOfEachSensorsTable)
{
    struct Case
    {
        uint16_t sensor;
        int steps;
    };
    for (const Case c : {Case{0x3205, 29}, Case{0x3325, 100}, Case{0x3950, 600}}) {
        ASSERT_TRUE(BuildDpiTables(c.sensor));
        ASSERT_EQ(DpiStepCount(), c.steps);
        gauge.SetStepCount(DpiStepCount());
        gauge.SetStepIndex(c.steps - 1);
        EXPECT_EQ(FillRows(), 100) << c.sensor;
        gauge.SetStepIndex(c.steps / 2);
        // For 29 steps the middle index is 14: 100 * 15 / 29 gives 51 rows.
        EXPECT_EQ(FillRows(), 100 * (c.steps / 2 + 1) / c.steps) << c.sensor;
        gauge.SetStepIndex(0);
        // With 600 steps this is 0, so the lowest step may draw no fill at all.
        EXPECT_EQ(FillRows(), 100 / c.steps) << c.sensor;
        gauge.SetStepIndex(c.steps + 40); // a step the mouse reported beyond the table
        EXPECT_EQ(FillRows(), 100) << c.sensor;
    }
}

TEST_F(DpiGaugeFixture, NoStepsDrawsAnEmptyBar)
{
    gauge.SetStepCount(0); // no known sensor yet
    gauge.SetStepIndex(3);
    EXPECT_EQ(FillRows(), 0);
}

TEST_F(DpiGaugeFixture, ClicksButDoesNotDrag)
{
    gauge.OnMouseMove(0, 5, 50);
    gauge.OnLButtonDown(MK_LBUTTON, 5, 50);
    gauge.OnMouseMove(MK_LBUTTON, 5, 10);
    gauge.OnLButtonUp(0, 5, 10);
    EXPECT_EQ(owner.Events(), (std::vector<LPARAM>{SCE_PRESSED, SCE_CLICKED}));
    EXPECT_EQ(gauge.GetStepIndex(), 0);
}
