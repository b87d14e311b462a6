// The README's picture of the main window and the comparison that tells when it is out of date.
#include "tools/gallery/PictureDiff.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

QImage Filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(ReadmePicture, TheReadmeOpensWithThePictureOfTheMainWindow)
{
    QFile readme(QStringLiteral(QUELLIX_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("# "))) << lines[0].toStdString();
    // The first thing after the title: the picture.
    int next = 1;
    while (next < lines.size() && lines[next].trimmed().isEmpty()) {
        ++next;
    }
    ASSERT_LT(next, lines.size());
    EXPECT_TRUE(lines[next].startsWith(QLatin1String("![")) &&
                lines[next].endsWith(QLatin1String("(docs/main-window.png)")))
        << lines[next].toStdString();
    // The main window at scale 1.0.
    const QImage picture(QStringLiteral(QUELLIX_SOURCE_DIR "/docs/main-window.png"));
    EXPECT_EQ(picture.size(), QSize(1127, 740));
}

struct DiffCase
{
    const char* name;
    QImage a;
    QImage b;
    int differing;
};

void PrintTo(const DiffCase& c, std::ostream* os)
{
    *os << c.name;
}

class PictureDiffTest : public ::testing::TestWithParam<DiffCase>
{};

TEST_P(PictureDiffTest, Counts)
{
    EXPECT_EQ(DifferingPixels(GetParam().a, GetParam().b), GetParam().differing);
}

QImage WithPixel(QImage image, int x, int y, QRgb colour)
{
    image.setPixel(x, y, colour);
    return image;
}

INSTANTIATE_TEST_SUITE_P(
    All, PictureDiffTest,
    ::testing::Values(DiffCase{"same", Filled(20, 10, 0x203040), Filled(20, 10, 0x203040), 0},
                      DiffCase{"shadesOfOneEdge", Filled(20, 10, 0x203040), Filled(20, 10, 0x30405A), 0},
                      DiffCase{"twoPixelsAnotherColour",
                               WithPixel(WithPixel(Filled(20, 10, 0), 0, 0, 0xFFFFFF), 19, 9, 0xFF0000),
                               Filled(20, 10, 0), 2},
                      DiffCase{"anotherSize", Filled(20, 10, 0), Filled(30, 10, 0), 300},
                      DiffCase{"missing", QImage(), Filled(20, 10, 0), 200}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
