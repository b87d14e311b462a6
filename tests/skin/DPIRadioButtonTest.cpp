/*
 * Exercises a row of eight DPI radio buttons that share one global bit mask, g_DpiRadioMask, in
 * which bit k stands for stage k. A click on button k sets bits 0 to k and clears those above, and
 * the buttons take their selected state and their look from that mask. The global outlives the
 * fixture, so it is saved and restored around each test.
 */
#include "skin/DPIRadioButton.h"

#include "NoticeRecorder.h"
#include "SyntheticImages.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr COLORREF kNormal = RGB(100, 0, 0);
constexpr COLORREF kHover = RGB(0, 100, 0);
constexpr COLORREF kDown = RGB(0, 0, 100);

struct DpiRadioFixture : ::testing::Test
{
    void SetUp() override
    {
        m_savedMask = g_DpiRadioMask;
        for (int k = 0; k < 8; ++k) {
            // Buttons are 30 wide at a pitch of 40: button 2 covers x 80 to 109, and a gap of 10
            // follows.
            radios.push_back(std::make_unique<CDPIRadioButton>(
                owner.Hwnd(), 3290 + k, CRect{k * 40, 0, k * 40 + 30, 40}, "", TRUE, TRUE, FALSE));
        }
    }
    void TearDown() override { g_DpiRadioMask = m_savedMask; }

    void Click(int k)
    {
        const int x = k * 40 + 5;
        radios[k]->OnMouseMove(0, x, 20);
        radios[k]->OnLButtonDown(MK_LBUTTON, x, 20);
        radios[k]->OnLButtonUp(0, x, 20);
    }

    NoticeRecorder owner;
    std::vector<std::unique_ptr<CDPIRadioButton>> radios;
    uint32_t m_savedMask = 0;
};

} // namespace

TEST_F(DpiRadioFixture, StartsWithTheSecondStageSelected)
{
    EXPECT_EQ(m_savedMask, 2u);
}

TEST_F(DpiRadioFixture, ClickSelectsTheStageAndAllBelow)
{
    Click(3);
    EXPECT_EQ(g_DpiRadioMask & 0xFF, 0x0Fu);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(radios[k]->IsSelected(), k <= 3) << k;
    }
    EXPECT_EQ(owner.notices.back(), (NoticeRecorder::Notice{3293, 0, SCE_CLICKED}));
    Click(0);
    EXPECT_EQ(g_DpiRadioMask & 0xFF, 0x01u);
    Click(7);
    EXPECT_EQ(g_DpiRadioMask & 0xFF, 0xFFu);
}

TEST_F(DpiRadioFixture, ReleaseOutsideKeepsTheMask)
{
    g_DpiRadioMask = 0x03;
    // 205 lies in button 5 (200 to 229) and 500 is right of the whole row, so the press is
    // reported but no click follows.
    radios[5]->OnLButtonDown(MK_LBUTTON, 205, 20);
    radios[5]->OnLButtonUp(0, 500, 20);
    EXPECT_EQ(g_DpiRadioMask, 0x03u);
    EXPECT_EQ(owner.Events(), (std::vector<LPARAM>{SCE_PRESSED}));
}

TEST_F(DpiRadioFixture, DrawsTheDownLookWhenSelectedAndTheValueInTheTopBand)
{
    TempFolder folder;
    CDPIRadioButton& radio = *radios[2];
    ASSERT_TRUE(radio.LoadNormalImage(WriteSkinPng(folder.Path(), "n.png", 30, 40, {ToQColor(kNormal)})));
    ASSERT_TRUE(radio.LoadHoverImage(WriteSkinPng(folder.Path(), "h.png", 30, 40, {ToQColor(kHover)})));
    ASSERT_TRUE(radio.LoadDownImage(WriteSkinPng(folder.Path(), "d.png", 30, 40, {ToQColor(kDown)})));
    radio.SetFont(11, "Tahoma");
    radio.m_dpiStep = 32; // 1600 DPI
    struct Look
    {
        uint32_t mask;
        bool hover;
        COLORREF expected;
    };
    // Mask 0x03 leaves bit 2 clear, so button 2 follows the hover; 0x07 sets it, and the down
    // image wins over the hover.
    for (const Look& look :
         {Look{0x03, false, kNormal}, Look{0x03, true, kHover}, Look{0x07, false, kDown}, Look{0x07, true, kDown}}) {
        g_DpiRadioMask = look.mask;
        radio.OnMouseMove(0, look.hover ? 85 : 500, 20);
        CMemDC dc(120, 40);
        radio.Draw(&dc, {0, 0, 120, 40});
        // Row 39 is the bottom row, below the text, so it shows the bare image colour.
        EXPECT_EQ(PixelAt(dc, 81, 39), look.expected);
        // The value is printed in the top 11 rows only.
        int textPixels = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 80; x < 110; ++x) {
                if (PixelAt(dc, x, y) != look.expected) {
                    EXPECT_LT(y, 11);
                    ++textPixels;
                }
            }
        }
        // Without this, a button that printed nothing would pass the row check above.
        EXPECT_GT(textPixels, 0);
    }
}
