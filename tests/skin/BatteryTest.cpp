/*
 * Draws a battery control from single-colour images into a memory DC and counts the rows of each
 * colour in one pixel column to find the fill height. Each drawing test sets the mode and level
 * directly, calls Render and reads the picture. Column 5 lies in the transparent left half of the
 * lightning image and shows the fill, while column 25 lies under the lightning.
 */
#include "skin/Battery.h"

#include "NoticeRecorder.h"
#include "SyntheticImages.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kFull = RGB(0, 200, 0);
constexpr COLORREF kEmpty = RGB(60, 60, 60);
constexpr COLORREF kCharging = RGB(0, 0, 200);
constexpr COLORREF kLightning = RGB(255, 255, 0);

struct BatteryFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(battery.SetFullImage(WriteSkinPng(folder.Path(), "full.png", 30, 64, {ToQColor(kFull)})));
        ASSERT_TRUE(battery.SetEmptyImage(WriteSkinPng(folder.Path(), "empty.png", 30, 64, {ToQColor(kEmpty)})));
        ASSERT_TRUE(
            battery.SetChargingImage(WriteSkinPng(folder.Path(), "charging.png", 30, 64, {ToQColor(kCharging)})));
        // The lightning covers the right half only.
        ASSERT_TRUE(battery.SetLightningImage(
            WriteSkinPng(folder.Path(), "lightning.png", 30, 64, {QColor(0, 0, 0, 0), ToQColor(kLightning)})));
    }
    void Render()
    {
        // A new DC for each drawing keeps rows of an earlier level out of the count.
        dc = std::make_unique<CMemDC>(30, 64);
        battery.Draw(dc.get(), {0, 0, 30, 64});
    }

    TempFolder folder;
    NoticeRecorder owner;
    // Declared after owner, because its initialiser needs the owner's window.
    CBattery battery{owner.Hwnd(), {0, 0, 30, 64}, "", TRUE, TRUE, FALSE};
    std::unique_ptr<CMemDC> dc;
};

} // namespace

TEST_F(BatteryFixture, LevelFillsFiftyUnitsBelowTheOffset)
{
    struct Case
    {
        int level;
        int fullRows;
    };
    // Half the level plus 7 gives the rows: 50 gives 25 + 7 = 32 and 100 gives 50 + 7 = 57. Level
    // 0 still shows one unit, 8 rows, and 255 fills no more than 100.
    for (const Case c : {Case{0, 8}, Case{50, 32}, Case{100, 57}, Case{255, 57}}) {
        battery.m_mode = CBattery::ModeLevel;
        battery.m_level = uint8_t(c.level);
        Render();
        EXPECT_EQ(CountInColumn(*dc, 5, 0, 64, kFull), c.fullRows) << c.level;
        EXPECT_EQ(CountInColumn(*dc, 5, 0, 64, kEmpty), 64 - c.fullRows) << c.level;
    }
}

TEST_F(BatteryFixture, ChargingDrawsTheChargingFillUnderTheLightning)
{
    battery.m_mode = CBattery::ModeCharging;
    battery.m_chargingLevel = 25; // 12 units: rows 45..63
    Render();
    // 25 halves to 12 whole units, and 12 + 7 = 19 rows.
    EXPECT_EQ(CountInColumn(*dc, 5, 0, 64, kCharging), 19);
    EXPECT_EQ(CountInColumn(*dc, 5, 0, 64, kEmpty), 0); // no empty image under it
    EXPECT_EQ(CountInColumn(*dc, 25, 0, 64, kLightning), 64);
}

TEST_F(BatteryFixture, ChargedShowsTheFullImageUnderTheLightning)
{
    battery.m_mode = CBattery::ModeCharged;
    Render();
    EXPECT_EQ(CountInColumn(*dc, 5, 0, 64, kFull), 64);
    EXPECT_EQ(CountInColumn(*dc, 25, 0, 64, kLightning), 64);
}

TEST_F(BatteryFixture, IgnoresTheMouse)
{
    EXPECT_TRUE(battery.IsDisabled());
    // The constructor was given no id, so this one is the control's own.
    EXPECT_EQ(battery.GetId(), 3406);
    // The points lie inside the control, so the refusals do not come from a missed hit test.
    EXPECT_FALSE(battery.OnMouseMove(0, 5, 5));
    EXPECT_FALSE(battery.OnLButtonDown(MK_LBUTTON, 5, 5));
    EXPECT_FALSE(battery.OnLButtonUp(0, 5, 5));
    EXPECT_TRUE(owner.notices.empty());
}
