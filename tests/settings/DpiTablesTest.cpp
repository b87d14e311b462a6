/*
 * Checks how BuildDpiTables turns a sensor id into a step count, two flags and two parallel
 * tables, one of DPI and one of register values, and how the lookups read them. All of this lives
 * in globals that keep the last known sensor, so the outcome depends on earlier calls: an unknown
 * id returns false and changes nothing. The expected numbers are spot checks for each sensor,
 * joined by a sweep over its steps that checks their order.
 */
#include "settings/DpiTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Starts every test from the never-built state of a fresh start.
class DpiTablesFixture : public ::testing::Test
{
protected:
    // The globals outlive a test, and a failed build leaves them alone, so without this reset the
    // tests with unknown ids would see the sensor of whichever test ran before. g_SensorId is not
    // reset here.
    void SetUp() override
    {
        std::fill(std::begin(g_DpiStepTable), std::end(g_DpiStepTable), 0);
        std::fill(std::begin(g_DpiRegisterTable), std::end(g_DpiRegisterTable), 0);
        g_DpiStepCount = 0;
        g_SensorHasLiftOffOption = false;
        g_SensorHasSeparateXY = false;
    }
};

struct Spot
{
    int step;
    int dpi;
    uint16_t reg;
};

struct SensorCase
{
    const char* name;
    uint16_t id;
    // Number of steps, so the last valid step is count - 1: 239 for a count of 240.
    int count;
    bool liftOff;
    bool separateXY;
    std::vector<Spot> spots; // first and last step, and the joins between list and tail
};

void PrintTo(const SensorCase& c, std::ostream* os)
{
    *os << c.name;
}

class DpiSensorTest : public DpiTablesFixture, public ::testing::WithParamInterface<SensorCase>
{};

TEST_P(DpiSensorTest, BuildsTablesAndFlags)
{
    const SensorCase& c = GetParam();
    ASSERT_TRUE(BuildDpiTables(c.id));
    EXPECT_EQ(g_DpiStepCount, c.count);
    EXPECT_EQ(DpiStepCount(), c.count);
    EXPECT_EQ(g_SensorHasLiftOffOption, c.liftOff);
    EXPECT_EQ(g_SensorHasSeparateXY, c.separateXY);
    for (const Spot& s : c.spots) {
        SCOPED_TRACE(s.step);
        // The table stores DPI in units of 50, so 24000 DPI is held as 480. DpiOfStep returns the
        // full value.
        EXPECT_EQ(g_DpiStepTable[s.step] * 50, s.dpi);
        EXPECT_EQ(DpiOfStep(s.step), s.dpi);
        EXPECT_EQ(g_DpiRegisterTable[s.step], s.reg);
        EXPECT_EQ(DpiRegisterOfStep(s.step), s.reg);
    }
    // Past the last step the tables are clear and the lookups give 0.
    if (c.count < kDpiTableCapacity) {
        // Step `count` is the first one past the end. The raw tables are read only if it still
        // fits their capacity; the lookups below check the range themselves and need no such
        // guard.
        EXPECT_EQ(g_DpiStepTable[c.count], 0);
        EXPECT_EQ(g_DpiRegisterTable[c.count], 0);
    }
    EXPECT_EQ(DpiOfStep(c.count), 0);
    EXPECT_EQ(DpiRegisterOfStep(c.count), 0);
    EXPECT_EQ(DpiStepValue(-1), 0);
    // DPI never falls from one step to the next.
    for (int step = 1; step < c.count; ++step) {
        // Equal neighbours are allowed: steps 0 and 1 of sensor 0x3325 both give 200 DPI.
        ASSERT_GE(g_DpiStepTable[step], g_DpiStepTable[step - 1]) << step;
    }
}

// Register values follow no such order, which is why only DPI is swept. On 0x3311, steps 18 and 19
// share 0x2C although their DPI differs, and the value drops from 0xFF8D at step 119 to 0x0100 at
// step 120.
INSTANTIATE_TEST_SUITE_P(
    All, DpiSensorTest,
    ::testing::Values(
        SensorCase{"s3205", 0x3205, 29, false, false, {{0, 800, 0}, {1, 900, 1}, {28, 3600, 28}}},
        SensorCase{"s3212", 0x3212, 31, false, false, {{0, 600, 0}, {30, 3600, 30}}},
        SensorCase{"s3311",
                   0x3311,
                   240,
                   false,
                   false,
                   {{0, 100, 0x02},
                    {18, 1900, 0x2C},
                    {19, 2000, 0x2C},
                    {20, 2100, 0x31},
                    {99, 10000, 0xEB},
                    {100, 10100, 0xFF76},
                    {119, 12000, 0xFF8D},
                    {120, 12100, 0x0100},
                    {239, 24000, 0x0177}}},
        SensorCase{"s3315",
                   0x3315,
                   260,
                   false,
                   false,
                   {{0, 100, 0x02}, {159, 16000, 0xFFBC}, {160, 16100, 0x0100}, {259, 26000, 0x0163}}},
        SensorCase{
            "s3325",
            0x3325,
            100,
            false,
            false,
            {{0, 200, 0x04}, {1, 200, 0x04}, {2, 300, 0x06}, {48, 4900, 0x71}, {49, 5000, 0x73}, {99, 10000, 0xA5}}},
        SensorCase{"s3335",
                   0x3335,
                   160,
                   true,
                   false,
                   {{0, 100, 0x00}, {145, 14600, 0xAE}, {146, 14700, 0xB0}, {159, 16000, 0xBD}}},
        SensorCase{"s3395", 0x3395, 520, false, false, {{0, 50, 0}, {1, 100, 1}, {519, 26000, 519}}},
        SensorCase{
            "s0205", 0x0205, 100, false, false, {{0, 100, 2}, {63, 6400, 128}, {64, 6500, 129}, {99, 10000, 164}}},
        SensorCase{"s0301",
                   0x0301,
                   240,
                   false,
                   false,
                   {{0, 100, 3},
                    {1, 200, 5},
                    {2, 300, 8},
                    {4, 500, 13},
                    {123, 12400, 0x136},
                    {124, 12500, 0x139},
                    {239, 24000, 0x1AC}}},
        SensorCase{"s3950", 0x3950, 600, true, true, {{0, 50, 0}, {599, 30000, 599}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DpiTablesFixture, UnknownSensorAtStartLeavesNoSteps)
{
    EXPECT_FALSE(BuildDpiTables(0x1234));
    EXPECT_FALSE(BuildDpiTables(0));
    EXPECT_EQ(DpiStepCount(), 0);
    EXPECT_EQ(DpiOfStep(0), 0);
    EXPECT_EQ(DpiRegisterOfStep(0), 0);
    EXPECT_FALSE(g_SensorHasLiftOffOption);
    EXPECT_FALSE(g_SensorHasSeparateXY);
}

TEST_F(DpiTablesFixture, UnknownSensorKeepsTheKnownOne)
{
    // 0x3335 has a flag set and 160 steps, so both a cleared flag and an emptied table would show
    // after the failed call.
    ASSERT_TRUE(BuildDpiTables(0x3335));
    EXPECT_FALSE(BuildDpiTables(0xFFFF));
    EXPECT_EQ(DpiStepCount(), 160);
    EXPECT_TRUE(g_SensorHasLiftOffOption);
    EXPECT_EQ(DpiOfStep(159), 16000);
    EXPECT_EQ(DpiRegisterOfStep(145), 0xAE);
}

TEST_F(DpiTablesFixture, SmallerSensorClearsFlagsAndOldSteps)
{
    ASSERT_TRUE(BuildDpiTables(0x3950));
    ASSERT_TRUE(g_SensorHasLiftOffOption && g_SensorHasSeparateXY);
    ASSERT_TRUE(BuildDpiTables(0x3205));
    EXPECT_FALSE(g_SensorHasLiftOffOption);
    EXPECT_FALSE(g_SensorHasSeparateXY);
    // A step stored for the old sensor (599) is no step of the new one.
    EXPECT_EQ(DpiOfStep(599), 0);
    // The new sensor has 29 steps, 0 to 28. Entries from 29 on must be cleared, or values of the
    // larger sensor would remain in the raw tables.
    EXPECT_EQ(DpiRegisterOfStep(100), 0);
    EXPECT_EQ(g_DpiStepTable[599], 0);
}

TEST_F(DpiTablesFixture, DefaultArgumentUsesTheCurrentSensor)
{
    // SetUp does not cover g_SensorId, so the test puts it back itself. The checks in between do
    // not end the test when they fail, and the last line is still reached.
    const uint16_t saved = g_SensorId;
    g_SensorId = 0x3212;
    EXPECT_TRUE(BuildDpiTables());
    EXPECT_EQ(DpiStepCount(), 31);
    g_SensorId = saved;
}

TEST_F(DpiTablesFixture, StoredStepsFromFilesStayInside)
{
    // This sensor has steps 0 to 239, so 240 is the first one outside. 599 is the last step of
    // sensor 0x3950, as a profile saved for that sensor may hold, and 65535 is the largest 16-bit
    // value.
    ASSERT_TRUE(BuildDpiTables(0x3311));
    // Profile files store steps as 16-bit values: anything up to 65535 may arrive.
    for (int step : {240, 599, 600, 65535, -5}) {
        EXPECT_EQ(DpiStepValue(step), 0) << step;
        EXPECT_EQ(DpiRegisterOfStep(step), 0) << step;
    }
}

} // namespace
