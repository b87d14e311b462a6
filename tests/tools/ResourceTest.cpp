// The pictures of the Qt resource file: sizes, the scroll-arrow strips and the colour palette.
#include "resources/Resources.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {
QImage Resource(const char* name)
{
    InitQuellixResources();
    return QImage(QStringLiteral(":/res/") + QString::fromLatin1(name));
}

// Pixels of the palette bitmap inside a rectangle (x1, y1)-(x2, y2), right and bottom exclusive.
QSet<QRgb> Colours(const QImage& image, int x1, int y1, int x2, int y2)
{
    QSet<QRgb> colours;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
        }
    }
    return colours;
}
} // namespace

TEST(Resources, PicturesHaveTheirSizes)
{
    struct Picture
    {
        const char* name;
        int width;
        int height;
    };
    const Picture pictures[] = {{"BITMAP/364.bmp", 1127, 740}, {"BITMAP/287.bmp", 500, 291},
                                {"PNG/187.png", 54, 18},       {"PNG/188.png", 54, 18},
                                {"ICON/128.png", 256, 256},    {"ICON/128-16.png", 16, 16},
                                {"ICON/128-24.png", 24, 24},   {"ICON/128-32.png", 32, 32},
                                {"ICON/128-48.png", 48, 48},   {"ICON/128-64.png", 64, 64}};
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const QImage image = Resource(picture.name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(picture.width, picture.height));
    }
    // Each but the icon is also drawn for the larger scales, truncated as the program's sizes are.
    for (const Picture& picture : pictures) {
        const QString name = QString::fromLatin1(picture.name);
        if (name.startsWith(QStringLiteral("ICON/"))) {
            continue;
        }
        for (double scale : {1.5, 2.0}) {
            const QString version = name.left(name.lastIndexOf(u'.')) + u'@' + QString::number(scale) + "x.png";
            SCOPED_TRACE(version.toStdString());
            const QImage image = Resource(qPrintable(version));
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(int(picture.width * scale), int(picture.height * scale)));
        }
    }
}

TEST(Resources, ScrollArrowStripsShowHoverAndDirection)
{
    // Three square frames side by side; the bar draws frame 0 normally and frame 1 on hover.
    const QImage down = Resource("PNG/187.png");
    const QImage up = Resource("PNG/188.png");
    ASSERT_EQ(down.width(), 3 * down.height());
    const int f = down.height();
    EXPECT_NE(down.copy(0, 0, f, f), down.copy(f, 0, f, f));
    EXPECT_NE(up.copy(0, 0, f, f), up.copy(f, 0, f, f));
    EXPECT_NE(down.copy(0, 0, f, f), up.copy(0, 0, f, f));
    // The down arrow's wide edge is at the top of its frame, the up arrow's at the bottom.
    auto upperShare = [f](const QImage& strip) {
        double upper = 0, all = 0;
        for (int y = 0; y < f; ++y) {
            for (int x = 0; x < f; ++x) {
                const double v = qGray(strip.pixel(x, y));
                all += v;
                upper += y < f / 2 ? v : 0;
            }
        }
        return upper / all;
    };
    EXPECT_GT(upperShare(down), 0.5);
    EXPECT_LT(upperShare(up), 0.5);
}

TEST(Resources, PaletteOffersRealColoursBetweenIgnoredGaps)
{
    // The colour dialog picks the pixel under a click in area A (18,26)-(222,270) or area B
    // (244,26)-(473,190); pixels of exactly 0x0F0F0F are ignored, so gaps use that colour.
    const QImage palette = Resource("BITMAP/287.bmp");
    ASSERT_EQ(palette.size(), QSize(500, 291));
    const QRgb gap = 0x0F0F0F;
    const QSet<QRgb> a = Colours(palette, 18, 26, 222, 270);
    const QSet<QRgb> b = Colours(palette, 244, 26, 473, 190);
    EXPECT_TRUE(a.contains(gap));
    for (QRgb pure : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u, 0x00FFFFu, 0xFF00FFu, 0xFFFFFFu, 0x000000u}) {
        EXPECT_TRUE(a.contains(pure)) << std::hex << pure;
    }
    EXPECT_GE(a.size(), 150);
    EXPECT_GE(b.size(), 5000);
    // Area A's swatches are flat: each swatch centre equals its corners.
    for (int row = 0; row < 14; ++row) {
        for (int col = 0; col < 12; ++col) {
            const int x = 18 + col * 17, y = 29 + row * 17;
            ASSERT_EQ(palette.pixel(x + 8, y + 8), palette.pixel(x, y)) << row << "," << col;
            ASSERT_EQ(palette.pixel(x + 8, y + 8), palette.pixel(x + 15, y + 15)) << row << "," << col;
            ASSERT_EQ(palette.pixel(x + 16, y + 8) & 0xFFFFFF, gap) << row << "," << col;
        }
    }
}
