/*
 * Renders static controls inside a SkinTestDialog and judges them by the pixels of the frame. The
 * controls are made in the dialog's create callback, so their pointers are set only once Open has
 * run. Text and progress are measured by counting columns that hold a wanted colour or brightness,
 * which does not depend on exact glyph shapes; the image is checked at its corners.
 */
#include "SkinTestDialog.h"
#include "platform/Images.h"
#include "platform/Scale.h"
#include "skin/StaticImage.h"
#include "skin/StaticProgressBar.h"
#include "skin/StaticText.h"

#include <gtest/gtest.h>

namespace {

// Counts the columns of the area with at least one pixel near the given colour. The break makes a
// column count once however many rows match, so the result is a width, and right and bottom are
// excluded.
int InkColumns(const QImage& frame, const CRect& area, int r, int g, int b)
{
    int count = 0;
    for (int x = area.left; x < area.right; ++x) {
        for (int y = area.top; y < area.bottom; ++y) {
            if (IsColour(frame.pixelColor(x, y), r, g, b)) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Like InkColumns, but for text of unknown shape: a pixel counts when its lightness is above 60 of
// 255, which leaves out the black frame and faint glyph edges.
int LitColumns(const QImage& frame, const CRect& area)
{
    int count = 0;
    for (int x = area.left; x < area.right; ++x) {
        for (int y = area.top; y < area.bottom; ++y) {
            if (frame.pixelColor(x, y).lightness() > 60) {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace

TEST(StaticsTest, StaticTextDrawsItsLabelNotItsCaption)
{
    SkinTestDialog dlg;
    CStaticText* text = nullptr;
    dlg.create = [&](SkinTestDialog& d) {
        text = new CStaticText(d.GetSafeHwnd(), 2600, CRect(10, 10, 200, 40), RGB(255, 255, 255), DT_SINGLELINE,
                               QString(), TRUE, TRUE, FALSE);
        d.Add(text);
    };
    dlg.Open();
    text->SetText(QStringLiteral("caption"));
    EXPECT_EQ(LitColumns(dlg.RenderFrame(), CRect(0, 0, 300, 200)), 0);
    text->SetLabel(QStringLiteral("label"));
    // The exact width depends on the font, so a lower bound is enough to show that the label was
    // drawn.
    EXPECT_GT(LitColumns(dlg.RenderFrame(), text->GetRect()), 5);
    EXPECT_TRUE(text->IsDisabled()) << "labels never react to the mouse";
    dlg.DestroyWindow();
}

struct ProgressCase
{
    const char* name;
    unsigned pos;
    unsigned max;
    int fillColumns; // of the 100-pixel bar at s = 1
};

class ProgressBarTest : public ::testing::TestWithParam<ProgressCase>
{};

TEST_P(ProgressBarTest, FillFollowsThePositionAndStaysInside)
{
    // ButtonSkins points g_ExeFolder at its own folder, so it must exist before the callback loads
    // the images through SkinPath. Declared first, it is also destroyed after the dialog.
    ButtonSkins skins;
    skins.files.Solid(QStringLiteral("progress_bar_nr.png"), 100, 10, QColor(0, 0, 255));
    skins.files.Solid(QStringLiteral("progress_bar_ov.png"), 100, 10, QColor(0, 255, 0));
    SkinTestDialog dlg;
    CStaticProgressBar* bar = nullptr;
    dlg.create = [&](SkinTestDialog& d) {
        bar = new CStaticProgressBar(d.GetSafeHwnd(), CRect(50, 50, 150, 60), QString(), TRUE, TRUE, FALSE);
        bar->LoadBackImage(SkinPath(QStringLiteral("progress_bar_nr.png")));
        bar->LoadFillImage(SkinPath(QStringLiteral("progress_bar_ov.png")));
        d.Add(bar);
    };
    dlg.Open();
    bar->m_nPos = GetParam().pos;
    bar->m_nMax = GetParam().max;
    const QImage& frame = dlg.RenderFrame();
    // One column of tolerance allows for rounding: 1982 of 3965 is 49.99 percent, listed as 49.
    EXPECT_NEAR(InkColumns(frame, bar->GetRect(), 0, 255, 0), GetParam().fillColumns, 1);
    EXPECT_EQ(InkColumns(frame, CRect(150, 0, 300, 200), 0, 255, 0), 0) << "nothing past the bar";
    EXPECT_TRUE(IsColour(frame.pixelColor(149, 55), GetParam().fillColumns >= 100 ? 0 : 0,
                         GetParam().fillColumns >= 100 ? 255 : 0, GetParam().fillColumns >= 100 ? 0 : 255));
    dlg.DestroyWindow();
}

// The last two cases guard the edges: a position above the maximum fills the bar and no further,
// and a maximum of 0 gives an empty bar. The names become test name suffixes, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(All, ProgressBarTest,
                         ::testing::Values(ProgressCase{"empty", 0, 100, 0}, ProgressCase{"tenth", 10, 100, 10},
                                           ProgressCase{"half", 1982, 3965, 49}, ProgressCase{"full", 100, 100, 100},
                                           ProgressCase{"pastTheMaximum", 3970, 3965, 100},
                                           ProgressCase{"noMaximum", 5, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StaticsTest, StaticImageStretchesOverItsRectangle)
{
    ButtonSkins skins;
    SkinTestDialog dlg;
    dlg.create = [&](SkinTestDialog& d) {
        auto* image = new CStaticImage(d.GetSafeHwnd(), 2700, CRect(100, 100, 180, 140), QString(), TRUE, TRUE, FALSE);
        image->LoadImage(skins.Path("sh.png"));
        d.Add(image);
    };
    dlg.Open();
    EXPECT_TRUE(IsColour(dlg.PixelAt(100, 100), 255, 255, 0));
    // The 8 by 8 image has to fill 80 by 40 pixels. 179 and 139 are the last column and row
    // inside, since right and bottom are excluded.
    EXPECT_TRUE(IsColour(dlg.PixelAt(179, 139), 255, 255, 0));
    EXPECT_TRUE(IsColour(dlg.PixelAt(180, 140), 0, 0, 0));
    dlg.DestroyWindow();
}
