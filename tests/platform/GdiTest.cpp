/*
 * Checks the drawing layer that offers GDI and GDI+ style calls on top of Qt images. Tests draw
 * into small memory contexts and judge the result by its pixels: where text ink lands, which
 * colours a stretched copy produces, and whether anything spills outside its rectangle. The last
 * two groups test helpers that work on font metrics alone, shortening a line to a width and
 * finding the largest font that fits. Those compare measured widths, so their cases are given in
 * widths of the letter n instead of pixels.
 */
#include "platform/Gdi.h"

#include "platform/Scale.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// Yellow has strong red and green but no blue, which lets the pixel checks below tell text from a
// dark ground and from white.
constexpr COLORREF kInk = RGB(255, 255, 0);

// Rows of `rect` that hold text-coloured pixels.
std::vector<int> InkRows(CDC& dc, const CRect& area)
{
    std::vector<int> rows;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            QColor c = dc.Target()->pixelColor(x, y);
            // Accepts only pixels that are more than half ink, so the faint edges of smoothed
            // glyphs do not stretch the measured rows.
            if (c.red() > 128 && c.green() > 128 && c.blue() < 100) {
                rows.push_back(y);
                // One hit is enough for a row. Each row is listed once and in ascending order, so
                // front() and back() are the top and bottom of the ink.
                break;
            }
        }
    }
    return rows;
}

bool InkOutside(CDC& dc, const CRect& rect)
{
    const QImage& img = *dc.Target();
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            QColor c = img.pixelColor(x, y);
            // The limit is much lower than in InkRows, so that even a faint smoothed edge outside
            // the rectangle counts as a spill.
            if (!rect.PtInRect({x, y}) && (c.red() > 40 || c.green() > 40)) {
                return true;
            }
        }
    }
    return false;
}

// A 200 x 100 canvas ready for text: the font has a cell height of 16, and the transparent mode
// keeps the text background from being filled.
struct TextDc
{
    CMemDC dc{200, 100};
    CFont font;
    TextDc()
    {
        font.CreateFont(16, QStringLiteral("Tahoma"));
        dc.SelectObject(&font);
        dc.SetTextColor(kInk);
        dc.SetBkMode(TRANSPARENT);
    }
};

} // namespace

TEST(GdiTest, FontHeightIsTheCellHeight)
{
    for (int height : {12, 16, 24, 32}) {
        CFont font;
        font.CreateFont(height, QStringLiteral("Tahoma"));
        // A positive height means the whole line cell, ascent plus descent, not the em size.
        // Metrics are whole pixels, hence the tolerance of 1.
        EXPECT_NEAR(QFontMetrics(font.Font()).height(), height, 1) << height;
    }
}

TEST(GdiTest, SingleLineTextIsCentredVertically)
{
    TextDc t;
    CRect rect(0, 0, 200, 100);
    t.dc.DrawText(QStringLiteral("Hello"), rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    std::vector<int> rows = InkRows(t.dc, rect);
    ASSERT_FALSE(rows.empty());
    // A 16-pixel line centred in 100 rows takes about rows 42 to 58. The bounds 35 and 65 leave
    // room for font differences but exclude text at the top or bottom.
    EXPECT_GT(rows.front(), 35);
    EXPECT_LT(rows.back(), 65);
}

TEST(GdiTest, MultiLineTextIsTopAlignedEvenWithVCenter)
{
    TextDc t;
    CRect rect(0, 0, 200, 100);
    // Without DT_SINGLELINE the vertical centring flag has no effect, so the ink stays within the
    // first 16 rows or so.
    t.dc.DrawText(QStringLiteral("Hello"), rect, DT_VCENTER | DT_CENTER | DT_WORDBREAK);
    std::vector<int> rows = InkRows(t.dc, rect);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.back(), 18);
}

TEST(GdiTest, WordBreakWrapsAndEditControlDropsAPartialLastLine)
{
    const QString text = QStringLiteral("one two three four five six seven eight nine ten");
    for (UINT extra : {0u, UINT(DT_EDITCONTROL)}) {
        TextDc t;
        CRect rect(0, 0, 80, 24); // one whole line of 16 and a partial second one
        t.dc.DrawText(text, rect, DT_WORDBREAK | extra);
        // Scans the whole canvas and not just the rectangle, so that ink below row 23 would be
        // found by the clipping check.
        std::vector<int> rows = InkRows(t.dc, CRect(0, 0, 200, 100));
        ASSERT_FALSE(rows.empty());
        // The second line starts at row 16 and has only 8 of its 16 rows. DT_EDITCONTROL leaves
        // such a line out, while without the flag its upper part is drawn.
        if (extra != 0) {
            EXPECT_LT(rows.back(), 16) << "only the first line";
        } else {
            EXPECT_GE(rows.back(), 16) << "the cut second line shows";
        }
        EXPECT_LT(rows.back(), 24) << "clipped to the rectangle";
    }
}

TEST(GdiTest, EllipsisAndClipKeepTextInsideItsRectangle)
{
    TextDc t;
    // The rectangle lies away from every edge of the canvas, so a spill on any side lands on
    // pixels that can be checked.
    CRect rect(20, 30, 70, 50);
    t.dc.DrawText(QStringLiteral("A rather long caption that does not fit"), rect,
                  DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS);
    EXPECT_FALSE(InkRows(t.dc, rect).empty());
    EXPECT_FALSE(InkOutside(t.dc, rect));
}

TEST(GdiTest, StretchBltCopiesWithoutSmoothing)
{
    CMemDC src(2, 1);
    src.FillSolidRect(0, 0, 1, 1, RGB(255, 0, 0));
    src.FillSolidRect(1, 0, 1, 1, RGB(0, 0, 255));
    CMemDC dst(10, 4);
    ASSERT_TRUE(dst.StretchBlt(0, 0, 10, 4, &src, 0, 0, 2, 1));
    // Each source pixel covers five columns, red 0 to 4 and blue 5 to 9. Columns 4 and 5 meet at
    // the seam, where smoothing would mix the two colours.
    EXPECT_EQ(dst.GetPixel(4, 2), RGB(255, 0, 0));
    EXPECT_EQ(dst.GetPixel(5, 2), RGB(0, 0, 255));
}

TEST(GdiTest, SourceRectanglePastTheImageDrawsOnlyWhatExists)
{
    CMemDC src(10, 10, RGB(0, 255, 0));
    CMemDC dst(40, 40, RGB(0, 0, 0));
    // 20 x 20 source of which only the top-left 10 x 10 exists: it lands on the top-left quarter.
    ASSERT_TRUE(dst.StretchBlt(0, 0, 40, 40, &src, 0, 0, 20, 20));
    EXPECT_EQ(dst.GetPixel(10, 10), RGB(0, 255, 0));
    // The part of the target with no source behind it keeps its own black. The existing pixels are
    // scaled by 2 and not spread over the whole target.
    EXPECT_EQ(dst.GetPixel(30, 30), RGB(0, 0, 0));
}

TEST(GdiTest, DrawImageBlendsAlphaAndStretches)
{
    QImage img(2, 2, QImage::Format_ARGB32);
    img.fill(QColor(255, 0, 0, 255));
    img.setPixelColor(1, 0, QColor(0, 0, 0, 0));
    img.setPixelColor(1, 1, QColor(0, 0, 0, 0));
    Gdiplus::Image image(img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    CMemDC dc(20, 20, RGB(0, 0, 255));
    dc.DrawImage(&image, QRectF(0, 0, 20, 20));
    // The colours meet at x = 10, where smoothing may blend them, so the samples are taken well
    // away from it, at 2 and 18.
    EXPECT_EQ(dc.GetPixel(2, 10), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(18, 10), RGB(0, 0, 255)); // transparent half shows what was under it
}

TEST(GdiTest, RepeatedDrawsAtOneSizeScaleTheImageOnce)
{
    // A strip of two 4 x 4 frames, red and blue: frame 1 drawn at 3x, twice, as a control repaints.
    QImage strip(8, 4, QImage::Format_ARGB32_Premultiplied);
    strip.fill(QColor(255, 0, 0));
    for (int y = 0; y < 4; ++y) {
        for (int x = 4; x < 8; ++x) {
            strip.setPixelColor(x, y, QColor(0, 0, 255));
        }
    }
    Gdiplus::Image image(strip);
    CMemDC dc(20, 20, RGB(0, 0, 0));
    Gdiplus::Graphics graphics(&dc);
    graphics.DrawImage(&image, Gdiplus::RectF(2, 2, 12, 12), 4, 0, 4, 4);
    // QImage copies share a cacheKey, while a newly built image gets another. An equal key after
    // the second draw therefore shows that the same scaled image was handed out.
    const qint64 first = image.Scaled(QRect(4, 0, 4, 4), QSize(12, 12)).cacheKey();
    graphics.DrawImage(&image, Gdiplus::RectF(2, 2, 12, 12), 4, 0, 4, 4);
    EXPECT_EQ(image.Scaled(QRect(4, 0, 4, 4), QSize(12, 12)).cacheKey(), first) << "kept, not scaled again";
    // The target starts at 2 and is 12 wide, so it covers columns 2 to 13. The samples are its
    // first, a middle and its last column, and 1 and 14 lie just outside.
    for (int x : {2, 7, 13}) {
        EXPECT_EQ(dc.GetPixel(x, 8), RGB(0, 0, 255)) << "frame 1 only, no red from its neighbour, at x " << x;
    }
    EXPECT_EQ(dc.GetPixel(1, 8), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(14, 8), RGB(0, 0, 0));
    // Another size is scaled anew; a fractional target still draws.
    dc.DrawImage(&image, QRectF(0, 0, 10, 5), 0, 0, 4, 4);
    EXPECT_EQ(dc.GetPixel(5, 2), RGB(255, 0, 0));
    dc.DrawImage(&image, QRectF(0.5, 10.5, 8, 8), 0, 0, 4, 4);
    EXPECT_EQ(dc.GetPixel(4, 14), RGB(255, 0, 0));
}

namespace {

// One line to shorten. The two fragments are what has to survive at either end, and for a line
// that fits both are the whole line.
struct ElideCase
{
    const char* name;
    const char* line;
    int widthInChars; // of the font's average character
    UINT format;
    const char* starts; // the line shown starts and ends so
    const char* ends;
};

class ElideLineTest : public ::testing::TestWithParam<ElideCase>
{};

TEST_P(ElideLineTest, KeepsWhatTheFormatKeeps)
{
    const ElideCase& c = GetParam();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QString(c.widthInChars, u'n'));
    // DT_PATH_ELLIPSIS gives up folders first and keeps the last separator with the file name, for
    // either slash. When there is no folder, or the name alone is too wide, the cut falls inside
    // the name and the extension stays. DT_WORD_ELLIPSIS cuts the end.
    const QString shown = ElideLine(QString::fromUtf8(c.line), metrics, width, c.format);
    // Measured with the ellipsis included, since the shortened line as a whole has to fit.
    EXPECT_LE(metrics.horizontalAdvance(shown), width) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.starts))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.ends))) << shown.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(All, ElideLineTest, ::testing::Values(
    ElideCase{"fitsUnchanged", "/opt/game/run", 40, DT_PATH_ELLIPSIS, "/opt/game/run", "/opt/game/run"},
    ElideCase{"pathKeepsItsFileName", "/home/someone/.local/share/games/common/bin/launcher", 30, DT_PATH_ELLIPSIS,
              "/home/", "…/launcher"},
    ElideCase{"backslashesToo", "C:\\Program Files\\Some Maker\\Some Game\\game.exe", 24, DT_PATH_ELLIPSIS,
              "C:\\", "…\\game.exe"},
    ElideCase{"noFolderCutsTheMiddle", "averyveryverylongprogramname.exe", 16, DT_PATH_ELLIPSIS, "avery", ".exe"},
    ElideCase{"nameTooLongCutsTheMiddle", "/x/averyveryveryverylongprogramname.exe", 12, DT_PATH_ELLIPSIS, "/x/a",
              ".exe"},
    ElideCase{"wordEllipsisCutsTheEnd", "/home/someone/.local/share/games/launcher", 20, DT_WORD_ELLIPSIS, "/home/",
              "…"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace

namespace {

// The last field says whether the text is too wide at the starting size, so that a smaller font is
// expected.
struct FitCase
{
    const char* name;
    const char* text;
    int widthInChars; // of the font's "n"; 0: no room at all
    bool smaller;
};

class FontFittedToWidthTest : public ::testing::TestWithParam<FitCase>
{};

TEST_P(FontFittedToWidthTest, IsTheLargestSizeThatFits)
{
    const FitCase& c = GetParam();
    CFont created;
    created.CreateFont(16, QStringLiteral("Tahoma"));
    const QFont& font = created.Font();
    const QString text = QString::fromUtf8(c.text);
    // A count of 0 makes an empty string and so a width of 0, which no visible text can fit.
    const int width = QFontMetrics(font).horizontalAdvance(QString(c.widthInChars, u'n'));
    const QFont fitted = FontFittedToWidth(font, text, width);
    EXPECT_EQ(fitted.families(), font.families());
    if (!c.smaller) {
        // Text that already fits gets the same font back; it is never enlarged to fill the width.
        EXPECT_EQ(fitted, font);
        return;
    }
    ASSERT_LT(fitted.pixelSize(), font.pixelSize());
    // One pixel is the smallest size, and it is returned even when the text is still too wide, so
    // the fit is checked only above it.
    if (fitted.pixelSize() > 1) {
        EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(text), width);
        // Fitting at this size and failing one pixel above it is what makes the result the largest
        // that fits.
        QFont larger = fitted;
        larger.setPixelSize(fitted.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(larger).horizontalAdvance(text), width) << "one pixel larger is too wide";
    }
}

INSTANTIATE_TEST_SUITE_P(All, FontFittedToWidthTest,
                         ::testing::Values(FitCase{"fits", "12000", 10, false},
                                           FitCase{"aLittleTooWide", "Ctrl+Shift+Alt+Win+Z", 17, true},
                                           FitCase{"farTooWide", "Ctrl+Shift+Alt+Win+Z", 4, true},
                                           FitCase{"noRoom", "26000", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
