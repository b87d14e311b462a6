/*
 * Tests the on-screen display in two steps: the three texts made from a profile, and the frame
 * painted from them. The text tests set the current level, its DPI step and the polling rate in a
 * default profile and compare the result of MakeOsdTexts. The paint tests create a COSDDialog on a
 * 1920 by 1080 area, render it to an image and look for white pixels, so they depend on where ink
 * lands and not on exact glyph shapes. Scale and face are globals that must be set before the
 * dialog is created.
 */
#include "app/OSDDialog.h"

#include "platform/Gdi.h"
#include "settings/DpiTables.h"
#include "settings/Language.h"
#include "settings/ProfileRecord.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

struct OsdTextCase
{
    const char* name;
    uint8_t level;
    uint16_t step;
    uint8_t rate;
    OsdTexts expected;
};

void PrintTo(const OsdTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class OsdTextTest : public ::testing::TestWithParam<OsdTextCase>
{};

TEST_P(OsdTextTest, FromTheProfile)
{
    g_SensorId = 0x3395;
    // The tables must exist before the profile is filled and before DpiStepValue is called below.
    ASSERT_TRUE(BuildDpiTables(0x3395));
    ProfileRecord profile;
    InitProfileDefaults(profile, 0);
    const OsdTextCase& c = GetParam();
    profile.CurrentDPILevelValue = c.level;
    // A level above 7 is shown as the first one, so the step goes into slot 0. Level 9 therefore
    // expects "DPI-1", while level 7, the last valid one, expects "DPI-8".
    profile.XYSettingValueX[c.level > 7 ? 0 : c.level] = c.step;
    profile.PollingRateValue[0] = c.rate;
    OsdTexts expected = c.expected;
    // An empty value in a case means "work it out from the step table". The case with step 9999
    // gives "0" itself and skips this.
    if (expected.value.isEmpty()) {
        expected.value = QString::number(DpiStepValue(c.step) * 50);
    }
    EXPECT_EQ(MakeOsdTexts(profile), expected);
}

// Rates double from 125Hz at index 0, through 1000Hz at 3, to 8000Hz at 6. An index past the end,
// such as 200, shows the fastest.
INSTANTIATE_TEST_SUITE_P(All, OsdTextTest,
                         ::testing::Values(OsdTextCase{"level2", 2, 31, 3, {"DPI-3", "", "1000Hz"}},
                                           OsdTextCase{"firstRate", 0, 15, 0, {"DPI-1", "", "125Hz"}},
                                           OsdTextCase{"fastest", 7, 31, 6, {"DPI-8", "", "8000Hz"}},
                                           OsdTextCase{"rateOutOfRange", 1, 31, 200, {"DPI-2", "", "8000Hz"}},
                                           OsdTextCase{"levelOutOfRange", 9, 31, 4, {"DPI-1", "", "2000Hz"}},
                                           OsdTextCase{"stepOutOfRange", 3, 9999, 5, {"DPI-4", "0", "4000Hz"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the factor of 50 against a fixed text, 32 * 50 = 1600, where the cases above compute
// their expected value with the same factor.
TEST(OsdTextTest, StepValueThirtyTwoIsSixteenHundred)
{
    ASSERT_TRUE(BuildDpiTables(0x3395));
    int step = 0;
    while (step < DpiStepCount() && DpiStepValue(step) != 32) {
        ++step;
    }
    // The search ends at DpiStepCount() when no step has the value 32, and that index must not be
    // stored in the profile.
    ASSERT_LT(step, DpiStepCount());
    ProfileRecord profile;
    InitProfileDefaults(profile, 0);
    profile.CurrentDPILevelValue = 2;
    profile.XYSettingValueX[2] = uint16_t(step);
    profile.PollingRateValue[0] = 3;
    EXPECT_EQ(MakeOsdTexts(profile), (OsdTexts{"DPI-3", "1600", "1000Hz"}));
}

} // namespace

namespace {

/// How many pixels of `rect` are (nearly) white.
int WhitePixels(const QImage& image, const QRect& rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Adds 1 for a match and 0 otherwise. The limit of 200 lets in the brighter part of
            // smoothed glyph edges.
            count += c.red() > 200 && c.green() > 200 && c.blue() > 200;
        }
    }
    return count;
}

TEST(OsdPaintTest, WhiteLinesOnTheFill)
{
    g_DpiScale = 1.5f;
    COSDDialog osd;
    ASSERT_TRUE(osd.Create(CRect(0, 0, 1920, 1080)));
    osd.SetTexts("DPI-3", "1600", "1000Hz");
    const QImage frame = osd.RenderFrame();
    // Restored before the first check on the frame, because a failing ASSERT leaves the test at
    // once.
    g_DpiScale = 1.0f;
    // 180 by 140 design units at scale 1.5. The rectangles below are scaled too: the stage band,
    // rows 20 to 44, becomes 30 to 66.
    ASSERT_EQ(frame.size(), QSize(270, 210));
    EXPECT_EQ(FromQColor(frame.pixelColor(1, 1)), COSDDialog::kFillColour);
    EXPECT_GT(WhitePixels(frame, QRect(87, 30, 150, 36)), 20);  // the stage
    EXPECT_GT(WhitePixels(frame, QRect(51, 66, 200, 72)), 100); // the DPI
    EXPECT_GT(WhitePixels(frame, QRect(75, 138, 150, 36)), 20); // the rate
    EXPECT_EQ(WhitePixels(frame, QRect(0, 0, 270, 25)), 0);     // nothing above the stage
}

/// The columns from the first to the last one with white ink in rows [top, bottom).
std::pair<int, int> InkColumns(const QImage& image, int top, int bottom)
{
    // These start values make first greater than last when the band holds no ink, which the caller
    // checks before it uses the margins.
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (WhitePixels(image, QRect(x, top, 1, bottom - top)) > 0) {
            first = std::min(first, x);
            last = x;
        }
    }
    return {first, last};
}

TEST(OsdPaintTest, EveryLineCentredInTheFaceDrawn)
{
    const std::u16string savedFace = g_UiFontName;
    for (const std::u16string face : {u"Tahoma", u"\u5B8B\u4F53", u"WenQuanYi Micro Hei"}) {
        for (float scale : {1.0f, 2.0f}) {
            for (const char* value : {"800", "1600", "26000"}) {
                g_UiFontName = face;
                g_DpiScale = scale;
                COSDDialog osd;
                ASSERT_TRUE(osd.Create(CRect(0, 0, 1920, 1080)));
                // The three-digit value goes with the shorter rate, so the lower two lines both
                // change width between cases.
                osd.SetTexts("DPI-3", value, std::string(value).size() == 3 ? "125Hz" : "1000Hz");
                const QImage frame = osd.RenderFrame().copy();
                const int s = int(scale);
                // The three bands of the stage, the DPI and the rate (design rows 20, 44, 92, 116).
                for (const auto& [top, bottom] : {std::pair{20, 44}, std::pair{44, 92}, std::pair{92, 116}}) {
                    const auto [first, last] = InkColumns(frame, top * s, bottom * s);
                    ASSERT_LE(first, last) << value;
                    const int leftMargin = first;
                    // last is a column index, hence the - 1: ink in the final column leaves a
                    // margin of 0.
                    const int rightMargin = frame.width() - 1 - last;
                    // Margins may differ by 2 design units, which puts the line at most 1 unit off
                    // centre. At scale 2 that allows 4 pixels.
                    EXPECT_LE(std::abs(leftMargin - rightMargin), 2 * s)
                        << QString::fromStdU16String(face).toStdString() << " @" << scale << " " << value << " rows "
                        << top << ": " << leftMargin << " left, " << rightMargin << " right";
                }
            }
        }
    }
    g_UiFontName = savedFace;
    g_DpiScale = 1.0f;
}

} // namespace
