/*
 * Runs the colour palette dialog modally against a profile record and checks which slots of the
 * record it reads and writes. Each test builds the dialog for a lighting or stage colour, acts on
 * it from inside the modal loop, and then looks at the result code and the record. Clicks go to
 * real pixels of the rendered frame, so the expected colour is what the palette shows and not a
 * fixed number.
 */
#include "dialogs/ColorPaletteDlg.h"
#include "DialogHarness.h"
#include "platform/Scale.h"
#include "resources/Resources.h"
#include "settings/ProfileRecord.h"
#include "skin/StaticText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class ColorPaletteDlgTest : public ::testing::Test
{
protected:
    ColorPaletteDlgTest()
    {
        InitQuellixResources();
        InitProfileDefaults(record, 0);
        // The colours differ so that a test can tell which slot the dialog started from; stage 0
        // is the one an out-of-range stage falls back to.
        record.lighting.Lighting1FixedColor[2][4] = 0x123456;
        record.DPILevelIndication[0] = 0xABCDEF;
        record.DPILevelIndication[5] = 0x00FF00;
    }

    // Joins the red, green and blue labels with a space after each, so expected texts end in a
    // space too.
    static std::string Numbers(CColorPaletteDlg& d)
    {
        std::string out;
        for (const int id : {2011, 2012, 2013}) {
            out += static_cast<CStaticText*>(d.GetControl(id))->GetLabel().toStdString() + " ";
        }
        return out;
    }
    // A point of the area whose pixel is a colour (not the dark ground), in client pixels.
    static std::optional<CPoint> ColourPoint(CColorPaletteDlg& d, const CRect& area, bool ground)
    {
        const QImage& frame = d.RenderFrame();
        // Samples every third pixel, row by row, keeping 2 pixels away from the edges, and returns
        // the first match or nothing.
        for (int y = area.top + 2; y < area.bottom - 2; y += 3) {
            for (int x = area.left + 2; x < area.right - 2; x += 3) {
                // The mask keeps the 24 colour bits for the comparison. With ground true the
                // search looks for the dark ground itself.
                const bool isGround = (FromQColor(frame.pixelColor(x, y)) & 0xFFFFFF) == 0x0F0F0F;
                if (isGround == ground) {
                    return CPoint{x, y};
                }
            }
        }
        return std::nullopt;
    }
    static void ClickAt(CColorPaletteDlg& d, CPoint p)
    {
        QWindow* w = d.widget()->windowHandle();
        // Comes in from one pixel aside, so that a move onto the spot precedes the click even if
        // the pointer already rested there.
        QTest::mouseMove(w, QPoint(p.x + 1, p.y));
        QTest::mouseMove(w, QPoint(p.x, p.y));
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(p.x, p.y));
    }

    LanguageFixture language;
    ProfileRecord record;
};

} // namespace

TEST_F(ColorPaletteDlgTest, APickedColourShowsAsNumbersAndOkStoresItIntoModesThreeAndSix)
{
    const ProfileRecord before = record;
    COLORREF picked = 0;
    CColorPaletteDlg dlg(&record, CColorPaletteDlg::LightingColour, 2, 4);
    EXPECT_EQ(dlg.GetColour(), COLORREF(0x123456));
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           // A COLORREF has red in its low byte: 0x56 is 86, 0x34 is 52 and 0x12
                           // is 18.
                           EXPECT_EQ(Numbers(dlg), "86 52 18 "); // red, green, blue of 0x123456
                           const auto point = ColourPoint(dlg, DesignRect(18, 26, 222, 270), false);
                           ASSERT_TRUE(point.has_value());
                           // Read before the click, so the expected value comes from the palette
                           // as the user sees it when choosing.
                           picked = FromQColor(dlg.RenderFrame().pixelColor(point->x, point->y)) & 0xFFFFFF;
                           ClickAt(dlg, *point);
                           EXPECT_EQ(dlg.GetColour(), picked);
                           EXPECT_EQ(Numbers(dlg), std::to_string(GetRValue(picked)) + " " +
                                                       std::to_string(GetGValue(picked)) + " " +
                                                       std::to_string(GetBValue(picked)) + " ");
                           // The swatch shows it.
                           EXPECT_EQ(FromQColor(dlg.RenderFrame().pixelColor(270, 240)) & 0xFFFFFF, picked);
                           // The IDOK result below depends on Escape leaving the dialog open for
                           // Return.
                           PressKey(dlg, Qt::Key_Escape); // does nothing
                           PressKey(dlg, Qt::Key_Return);
                       }),
              IDOK);
    ProfileRecord expected = before;
    // Mode 2 opened the dialog, yet the pick goes to colour 4 of modes 3 and 6. Comparing the
    // whole record also catches a write to any other slot.
    expected.lighting.Lighting1FixedColor[3][4] = picked;
    expected.lighting.Lighting1FixedColor[6][4] = picked;
    EXPECT_EQ(record, expected); // the mode that opened it keeps its colour
}

TEST_F(ColorPaletteDlgTest, GroundEdgesAndTheFrameChangeNothing)
{
    CColorPaletteDlg dlg(&record, CColorPaletteDlg::StageColour, 5, 0);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           // The ground click is skipped when the sampling finds no ground pixel;
                           // the fixed points below are clicked either way.
                           if (const auto ground = ColourPoint(dlg, DesignRect(244, 26, 473, 190), true)) {
                               ClickAt(dlg, *ground);
                           }
                           // The right and bottom of a rectangle are exclusive: at scale 1 area A
                           // covers x 18 to 221 and y 26 to 269.
                           ClickAt(dlg, {222, 100}); // the right edge of area A lies outside it
                           ClickAt(dlg, {100, 270}); // and so does its bottom edge
                           ClickAt(dlg, {300, 10});  // the frame
                           EXPECT_EQ(dlg.GetColour(), COLORREF(0x00FF00));
                           EXPECT_EQ(Numbers(dlg), "0 255 0 ");
                           ClickControl(dlg, IDC_SKIN_OK); // OK without a pick stores the start colour
                       }),
              IDOK);
    EXPECT_EQ(record.DPILevelIndication[5], COLORREF(0x00FF00));
}

TEST_F(ColorPaletteDlgTest, CloseStoresNothingAndIndexesOutsideTheTablesAreTakenAsZero)
{
    const ProfileRecord before = record;
    {
        CColorPaletteDlg dlg(&record, CColorPaletteDlg::StageColour, 9, 0);
        EXPECT_EQ(dlg.GetColour(), COLORREF(0xABCDEF)); // a stage above 7 is stage 0
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               const auto point = ColourPoint(dlg, DesignRect(18, 26, 222, 270), false);
                               ASSERT_TRUE(point.has_value());
                               ClickAt(dlg, *point);
                               // A colour has been picked by now, so the unchanged record shows
                               // that closing drops the pick.
                               ClickControl(dlg, IDC_SKIN_CLOSE);
                           }),
                  IDCANCEL);
    }
    EXPECT_EQ(record, before);
    // Mode 12 and colour -3 are both taken as 0, so the dialog starts from [0][0]. OK without a
    // pick then copies that colour into colour 0 of mode 3.
    CColorPaletteDlg dlg(&record, CColorPaletteDlg::LightingColour, 12, -3);
    EXPECT_EQ(dlg.GetColour(), record.lighting.Lighting1FixedColor[0][0]);
    EXPECT_EQ(RunModal(dlg, [&] { ClickControl(dlg, IDC_SKIN_OK); }), IDOK);
    EXPECT_EQ(record.lighting.Lighting1FixedColor[3][0], before.lighting.Lighting1FixedColor[0][0]);
}

TEST_F(ColorPaletteDlgTest, TheSameSpotGivesTheSameColourAtEveryScale)
{
    std::vector<COLORREF> colours;
    for (const float scale : {1.0f, 1.5f, 2.0f}) {
        // Set before the dialog is built, so that its size and palette come out at this scale.
        g_DpiScale = scale;
        CColorPaletteDlg dlg(&record, CColorPaletteDlg::StageColour, 1, 0);
        RunModal(dlg, [&] {
            CRect size;
            dlg.GetClientRect(&size);
            EXPECT_EQ(size.Width(), int(500 * scale));
            // At 1.5 the products 180.75 and 225.75 are cut to 180 and 225, which divide back to
            // exactly 120 and 150; at 2.0 the spot is 241, 301, still inside that design pixel.
            const CPoint spot{int(120.5f * scale), int(150.5f * scale)}; // the middle of a design pixel
            ClickAt(dlg, spot);
            colours.push_back(dlg.GetColour());
            // Closing stores nothing, so every scale starts from the same record.
            ClickControl(dlg, IDC_SKIN_CLOSE);
        });
    }
    // Stops the test here if a run added no colour, because the lines below index all three.
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[1], colours[0]);
    EXPECT_EQ(colours[2], colours[0]);
}
