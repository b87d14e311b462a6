#include "platform/Images.h"

#include "platform/Scale.h"
#include "tests/skin/SkinFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ImagesTest, TransparentPngLoadsBlack)
{
    SkinFiles skins;
    // White with an alpha of 0: if the loader simply dropped the alpha, the pixels would come out
    // white instead of black.
    QString path = skins.Solid(QStringLiteral("clear.png"), 6, 4, QColor(255, 255, 255, 0));
    CBitmap bitmap;
    SIZE size;
    ASSERT_TRUE(LoadBitmapFromFile(path, bitmap, &size));
    EXPECT_EQ(size, CSize(6, 4));
    CDC dc;
    dc.SelectObject(&bitmap);
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(dc.GetPixel(x, 2), RGB(0, 0, 0));
    }
}

TEST(ImagesTest, HalfTransparentPixelsAreBlendedOverBlack)
{
    SkinFiles skins;
    QString path = skins.Solid(QStringLiteral("half.png"), 2, 2, QColor(200, 100, 0, 128));
    CBitmap bitmap;
    SIZE size;
    ASSERT_TRUE(LoadBitmapFromFile(path, bitmap, &size));
    QColor c = bitmap.Image().pixelColor(0, 0);
    // Over black a channel is multiplied by alpha / 255: 200 * 128 / 255 is about 100, and 100
    // gives about 50. The result is opaque, with no transparency left to apply later.
    EXPECT_NEAR(c.red(), 100, 2);
    EXPECT_NEAR(c.green(), 50, 2);
    EXPECT_EQ(c.alpha(), 255);
}

TEST(ImagesTest, MissingOrBrokenFileLeavesBitmapAndSizeUntouched)
{
    SkinFiles skins;
    QFile broken(skins.Path(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Starts with a real PNG signature, so the file is recognised by its type and fails only when
    // its contents are read.
    broken.write("\x89PNG\r\n\x1a\nnot really");
    broken.close();
    for (const QString& path : {skins.Path(QStringLiteral("none.bmp")), skins.Path(QStringLiteral("broken.png"))}) {
        CBitmap bitmap;
        // An unusual size set beforehand shows that a failed load writes nothing, not even zeros.
        SIZE size(7, 9);
        EXPECT_FALSE(LoadBitmapFromFile(path, bitmap, &size));
        EXPECT_TRUE(bitmap.IsNull());
        EXPECT_EQ(size, CSize(7, 9));
    }
}

TEST(ImagesTest, BackslashPathsReachTheFile)
{
    SkinFiles skins;
    skins.Solid(QStringLiteral("red.png"), 3, 3, Qt::red);
    // Outside Windows a backslash is an ordinary character in a file name, so the file is found
    // only if the loader converts the separator.
    QString path = skins.Folder() + QStringLiteral("skins\\red.png");
    CBitmap bitmap;
    SIZE size;
    EXPECT_TRUE(LoadBitmapFromFile(path, bitmap, &size));
}

TEST(ImagesTest, AverageOfHalfRedHalfBlueIs127_0_127)
{
    SkinFiles skins;
    QString path = skins.Halves(QStringLiteral("rb.png"), 10, 4, QColor(255, 0, 0), QColor(0, 0, 255));
    CBitmap bitmap;
    SIZE size;
    ASSERT_TRUE(LoadBitmapFromFile(path, bitmap, &size));
    COLORREF colour = 0;
    ASSERT_TRUE(GetBitmapAverageColor(nullptr, &bitmap, &size, &colour));
    // Half of the pixels carry 255, so the mean is 127.5, and the fraction is cut off instead of
    // rounded up.
    EXPECT_EQ(colour, RGB(127, 0, 127));
}

TEST(ImagesTest, AverageOfNothingFailsAndKeepsTheColour)
{
    CBitmap empty;
    SIZE size(4, 4);
    COLORREF colour = 0xEFE2BA;
    EXPECT_FALSE(GetBitmapAverageColor(nullptr, &empty, &size, &colour));
    CBitmap small;
    small.CreateBitmap(2, 2);
    // The bitmap has 2 x 2 pixels but the size asks for 4 x 4. This is refused instead of
    // averaging the part that exists. The colour is checked once, after both failures.
    EXPECT_FALSE(GetBitmapAverageColor(nullptr, &small, &size, &colour)); // size beyond the bitmap
    EXPECT_EQ(colour, 0xEFE2BAu);
}

TEST(ImagesTest, MissingResourceLeavesThePointerUntouched)
{
    // A made-up address that is only compared and never dereferenced. It differs from null, so a
    // failed load that cleared the pointer would be noticed.
    Gdiplus::Image* sentinel = reinterpret_cast<Gdiplus::Image*>(0x1234);
    Gdiplus::Image* image = sentinel;
    EXPECT_FALSE(LoadImageFromResource(QStringLiteral("PNG"), 65000, &image));
    EXPECT_EQ(image, sentinel);
}

TEST(ImagesTest, SkinPathSitsUnderTheProgramFolder)
{
    std::u16string saved = g_ExeFolder;
    g_ExeFolder = u"/opt/q/";
    // The folder already ends in a slash. SkinPath adds the skins folder and turns backslashes in
    // the name into slashes.
    EXPECT_EQ(SkinPath(QStringLiteral("mouse\\dpi_bar_1.png")), QStringLiteral("/opt/q/skins/mouse/dpi_bar_1.png"));
    g_ExeFolder = saved;
}

struct ScaleCase
{
    float scale;
    float origin;
    float value;
    int expected;
};

class ScaleTest : public ::testing::TestWithParam<ScaleCase>
{};

TEST_P(ScaleTest, TruncatesEachCoordinate)
{
    float saved = g_DpiScale;
    g_DpiScale = GetParam().scale;
    EXPECT_EQ(ScaleCoord(GetParam().origin, GetParam().value), GetParam().expected);
    g_DpiScale = saved;
}

INSTANTIATE_TEST_SUITE_P(All, ScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 0, 107, 107}, ScaleCase{1.5f, 0, 107, 160},
                                           ScaleCase{2.0f, 0, 107, 214}, ScaleCase{1.5f, 0, 319, 478},
                                           ScaleCase{1.5f, 0, 102, 153}, ScaleCase{1.5f, 10, 5, 22},
                                           ScaleCase{1.5f, 0, 1127, 1690}, ScaleCase{2.0f, 0, 740, 1480}));

TEST(ScaleTest, DesignRectScalesEveryEdgeOnItsOwn)
{
    float saved = g_DpiScale;
    g_DpiScale = 1.5f;
    EXPECT_EQ(DesignRect(300, 4, 315, 19), CRect(450, 6, 472, 28));
    // The first two numbers are an origin added to each edge: 241 * 1.5 = 361.5 gives 361, and 310
    // * 1.5 gives 465. The width is therefore 104, whereas scaling the design width of 69 on its
    // own would give 103.
    EXPECT_EQ(DesignRect(1, 1, 240, 70, 309, 90), CRect(361, 106, 465, 136));
    g_DpiScale = saved;
}

TEST(RectTest, RightAndBottomEdgesLieOutside)
{
    CRect r(10, 20, 30, 40);
    EXPECT_TRUE(r.PtInRect({10, 20}));
    EXPECT_TRUE(r.PtInRect({29, 39}));
    EXPECT_FALSE(r.PtInRect({30, 25}));
    EXPECT_FALSE(r.PtInRect({15, 40}));
    EXPECT_EQ(r.ToQRect(), QRect(10, 20, 20, 20));
    CRect both;
    // The two rectangles share only the edge x = 30, which belongs to the second but not to the
    // first, so they have no point in common.
    EXPECT_FALSE(both.IntersectRect(r, CRect(30, 20, 50, 40)));
    EXPECT_TRUE(both.IsRectEmpty());
}

TEST(ImagesTest, ResourceImageLoadsByTypeAndId)
{
    Gdiplus::Image* image = nullptr;
    ASSERT_TRUE(LoadImageFromResource(QStringLiteral("PNG"), 77, &image));
    // The loader hands over a raw pointer that the caller has to delete, so it goes into an owner
    // before any further check.
    std::unique_ptr<Gdiplus::Image> owned(image);
    EXPECT_EQ(owned->GetWidth(), 6u);
    EXPECT_EQ(owned->GetHeight(), 3u);
    EXPECT_EQ(owned->Qt().pixelColor(1, 1), QColor(0, 128, 255));
}

namespace {

/// A picture "pic.png" and its versions for the scales in `versions`, each of one colour.
struct VersionedPicture
{
    explicit VersionedPicture(const std::vector<QString>& versions)
    {
        skins.Solid(QStringLiteral("pic.png"), 4, 2, Qt::red);
        for (const QString& v : versions) {
            const float scale = v.toFloat();
            // The plain file is 4 x 2 and a version is larger by its scale: 6 x 3 for 1.5 and 8 x
            // 4 for 2.
            skins.Solid(QStringLiteral("pic@%1x.png").arg(v), int(4 * scale), int(2 * scale), VersionColour(v));
        }
    }
    // Green stands for 1.5 and blue for any other version, while the plain file is red, so one
    // pixel identifies the file taken.
    static QColor VersionColour(const QString& v) { return v == QStringLiteral("1.5") ? Qt::green : Qt::blue; }
    QString Path() const { return skins.Path(QStringLiteral("pic.png")); }
    SkinFiles skins;
};

// The scale is what is asked for and the ratio is what the chosen file offers. They differ when no
// version matches exactly.
struct VersionCase
{
    const char* name;
    std::vector<QString> versions;
    float scale;
    float ratio;   // of the picture taken
    QColor colour; // red: the plain file
};

class SkinPictureTest : public ::testing::TestWithParam<VersionCase>
{};

// An exact version wins, then a larger one, then a smaller one, and the plain file comes last. At
// 1.5 with only a version for 2, that one is taken; at 2 with only 1.5, the smaller one still
// beats the plain file.
TEST_P(SkinPictureTest, TakesTheVersionForTheScale)
{
    const VersionCase& c = GetParam();
    VersionedPicture picture(c.versions);
    const SkinPicture taken = LoadSkinPicture(picture.Path(), c.scale);
    ASSERT_FALSE(taken.image.isNull());
    EXPECT_EQ(taken.ratio, c.ratio);
    EXPECT_EQ(taken.image.size(), QSize(int(4 * c.ratio), int(2 * c.ratio)));
    // Qt's image reader takes @2x in a file name as a device pixel ratio of 2 and sets it on the
    // image. Left there, it would halve the painted size.
    EXPECT_EQ(taken.image.devicePixelRatio(), 1.0) << "painted in pixels, whatever the name says";
    EXPECT_EQ(taken.image.pixelColor(0, 0), c.colour);
}

INSTANTIATE_TEST_SUITE_P(All, SkinPictureTest,
                         ::testing::Values(VersionCase{"plainAtOne", {"1.5", "2"}, 1.0f, 1.0f, Qt::red},
                                           VersionCase{"exactAtOneAndAHalf", {"1.5", "2"}, 1.5f, 1.5f, Qt::green},
                                           VersionCase{"exactAtTwo", {"1.5", "2"}, 2.0f, 2.0f, Qt::blue},
                                           VersionCase{"largerWhenNoExact", {"2"}, 1.5f, 2.0f, Qt::blue},
                                           VersionCase{"smallerWhenNoLarger", {"1.5"}, 2.0f, 1.5f, Qt::green},
                                           VersionCase{"plainWhenNoVersion", {}, 2.0f, 1.0f, Qt::red}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkinPictureTest, VersionKeepsDesignSizesAndSourceRectangles)
{
    SkinFiles skins;
    skins.Halves(QStringLiteral("half.png"), 4, 2, Qt::red, Qt::blue);
    // The version uses other colours than the plain file, so a pixel shows both which file was
    // drawn and which half of it.
    skins.Halves(QStringLiteral("half@2x.png"), 8, 4, Qt::green, Qt::yellow);
    const float saved = g_DpiScale;
    g_DpiScale = 2.0f;
    // The image: its size in design units, a source rectangle in them too (the right half).
    SkinImage image = Gdiplus::Image::FromFile(skins.Path(QStringLiteral("half.png")));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 4u);
    EXPECT_EQ(image->GetHeight(), 2u);
    CMemDC drawn(4, 4);
    // The design rectangle at x = 2, 2 x 2 in size, means pixels 4 to 7 of the 8 x 4 version, its
    // yellow half. Taken as pixels, it would read green.
    drawn.DrawImage(image.get(), QRectF(0, 0, 4, 4), 2, 0, 2, 2);
    EXPECT_EQ(drawn.GetPixel(0, 0), RGB(255, 255, 0));
    EXPECT_EQ(drawn.GetPixel(3, 3), RGB(255, 255, 0));
    // The bitmap likewise, through a context.
    CBitmap bitmap;
    SIZE size;
    ASSERT_TRUE(LoadBitmapFromFile(skins.Path(QStringLiteral("half.png")), bitmap, &size));
    EXPECT_EQ(size, CSize(4, 2));
    CDC source;
    source.SelectObject(&bitmap);
    CMemDC copied(4, 4);
    ASSERT_TRUE(copied.StretchBlt(0, 0, 4, 4, &source, 0, 0, 2, 2));
    EXPECT_EQ(copied.GetPixel(3, 3), RGB(0, 255, 0)) << "the left half, all of it";
    COLORREF average = 0;
    ASSERT_TRUE(GetBitmapAverageColor(nullptr, &bitmap, &size, &average));
    // Green and yellow average to a red of 127.5, cut to 127, with full green. Reading the size 4
    // x 2 as pixels would cover green ones alone and give no red.
    EXPECT_EQ(average, RGB(127, 255, 0)) << "over every pixel of the version";
    g_DpiScale = saved;
}

TEST(SkinPictureTest, DamagedVersionGivesWayToOneThatDecodes)
{
    // The version for 2.0 tells its size but its pixels are broken: the one for 1.5 is drawn.
    VersionedPicture picture({QStringLiteral("1.5"), QStringLiteral("2")});
    QFile file(picture.skins.Path(QStringLiteral("pic@2x.png")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("IDAT") + 4;
    // If the marker is missing, indexOf returns -1 and the sum is 3, so this also catches a file
    // without image data.
    ASSERT_GT(data, 4);
    // Overwrites eight bytes with eight others, so the file keeps its length and the header before
    // the data still gives a valid size.
    bytes.replace(data, 8, QByteArray(8, '\x55'));
    // Reading left the position at the end of the file, and writing from there would append a
    // second copy.
    file.seek(0);
    file.write(bytes);
    file.close();
    const float saved = g_DpiScale;
    g_DpiScale = 2.0f;
    SkinImage image = Gdiplus::Image::FromFile(picture.Path());
    g_DpiScale = saved;
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 4u);
    EXPECT_EQ(image->GetHeight(), 2u);
    CMemDC drawn(4, 2);
    drawn.DrawImage(image.get(), QRectF(0, 0, 4, 2), 0, 0, 4, 2);
    // Green is the version for 1.5. Blue would mean the damaged file was used, and red that the
    // loader fell all the way back to the plain one.
    EXPECT_EQ(drawn.GetPixel(3, 1), RGB(0, 255, 0));
}

} // namespace

TEST(ImagesTest, FileImagesAreSharedPerScaleWhileHeld)
{
    SkinFiles skins;
    const QString path = skins.Solid(QStringLiteral("shared.png"), 5, 3, Qt::green);
    const float savedScale = g_DpiScale;
    g_DpiScale = 1.0f;
    SkinImage first = Gdiplus::Image::FromFile(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetWidth(), 5u); // from the header, before any decoding
    EXPECT_FALSE(first->IsDecoded());
    // While a holder exists, the same path at the same scale returns the very same object.
    EXPECT_EQ(Gdiplus::Image::FromFile(path), first);
    g_DpiScale = 2.0f;
    SkinImage atTwo = Gdiplus::Image::FromFile(path);
    EXPECT_NE(atTwo, first) << "each scale has its own";
    g_DpiScale = 1.0f;

    // Let go by every holder, the file is read afresh.
    first.reset();
    skins.Solid(QStringLiteral("shared.png"), 7, 2, Qt::blue);
    SkinImage again = Gdiplus::Image::FromFile(path);
    EXPECT_EQ(again->GetWidth(), 7u);
    EXPECT_EQ(again->Qt().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_FALSE(Gdiplus::Image::FromFile(skins.Path(QStringLiteral("none.png"))));
    g_DpiScale = savedScale;
}
