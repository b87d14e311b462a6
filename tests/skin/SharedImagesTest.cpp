// Skin images are read once per file and decoded only when a control draws them.
#include "SkinTestDialog.h"
#include "skin/StaticImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// One static image to create: its file under the skins folder, its place in the dialog and whether
// it starts visible.
struct Picture
{
    const char* file;
    CRect rect;
    BOOL shown;
};

/// A dialog of static images over synthetic files: "a.png" red, "b.png" blue.
class SharedImagesTest : public ::testing::Test
{
protected:
    SharedImagesTest()
    {
        m_skins.Solid(QStringLiteral("a.png"), 4, 4, Qt::red);
        m_skins.Solid(QStringLiteral("b.png"), 4, 4, Qt::blue);
    }
    // The window is closed while the picture files and the other members still exist.
    ~SharedImagesTest() override { m_dlg.DestroyWindow(); }

    // Creates the controls with ids counting up from 2700 and opens the dialog. The callback
    // refers to the caller's list, so it has to run before this method returns. m_images keeps the
    // controls in list order for tests that change them later.
    void Open(const std::vector<Picture>& pictures)
    {
        m_dlg.create = [&](SkinTestDialog& d) {
            for (const Picture& p : pictures) {
                auto* image = new CStaticImage(d.GetSafeHwnd(), 2700 + int(m_images.size()), p.rect, QString(), TRUE,
                                               p.shown, FALSE);
                image->LoadImage(Path(p.file));
                d.Add(image);
                m_images.push_back(image);
            }
        };
        m_dlg.Open();
    }
    QString Path(const char* file) const { return m_skins.Path(QString::fromLatin1(file)); }
    // Asks for the file again and reads the state of the shared image. This works because one file
    // has one image behind it, and asking does not itself decode.
    bool Decoded(const char* file) const { return Gdiplus::Image::FromFile(Path(file))->IsDecoded(); }

    SkinFiles m_skins;
    SkinTestDialog m_dlg;
    std::vector<CStaticImage*> m_images;
};

// The counter is static and other tests add to it, so the difference is compared. The three
// rectangles differ in size from each other and from the 4 x 4 picture, and the sample points,
// such as (39, 9) in the last column and row of the second, show that it is stretched to fill each
// one.
TEST_F(SharedImagesTest, OneFileShownByManyControlsIsDecodedOnce)
{
    const int before = Gdiplus::Image::DecodedFileCount();
    Open({{"a.png", {0, 0, 10, 10}, TRUE}, {"a.png", {20, 0, 40, 10}, TRUE}, {"a.png", {50, 0, 60, 30}, TRUE}});
    m_dlg.RenderFrame();
    EXPECT_EQ(Gdiplus::Image::DecodedFileCount() - before, 1);
    for (const QPoint& inside : {QPoint(5, 5), QPoint(39, 9), QPoint(55, 29)}) {
        EXPECT_EQ(m_dlg.PixelAt(inside.x(), inside.y()), QColor(Qt::red)) << inside.x();
    }
}

TEST_F(SharedImagesTest, HiddenControlDecodesItsImageWhenFirstDrawn)
{
    Open({{"a.png", {0, 0, 10, 10}, TRUE}, {"b.png", {20, 0, 30, 10}, FALSE}});
    // Black is the bare dialog where the hidden picture would be. By the time the pixel is read,
    // the visible a.png has been drawn and so decoded.
    EXPECT_EQ(m_dlg.PixelAt(25, 5), QColor(Qt::black));
    EXPECT_TRUE(Decoded("a.png"));
    EXPECT_FALSE(Decoded("b.png"));

    m_images[1]->SetShow(TRUE);
    // Reading the pixel comes before the Decoded check because drawing is what triggers the
    // decoding.
    EXPECT_EQ(m_dlg.PixelAt(25, 5), QColor(Qt::blue));
    EXPECT_TRUE(Decoded("b.png"));
}

TEST_F(SharedImagesTest, DecodingAheadTakesTheShownImagesOnly)
{
    m_skins.Solid(QStringLiteral("c.png"), 4, 4, Qt::green);
    Open({{"a.png", {0, 0, 10, 10}, TRUE}, {"b.png", {20, 0, 30, 10}, FALSE}, {"c.png", {40, 0, 50, 10}, FALSE}});
    m_images[1]->SetShow(TRUE); // shown, not painted yet
    // If b.png were decoded already, the wait below would prove nothing.
    ASSERT_FALSE(Decoded("b.png"));
    m_dlg.DecodeImagesForNextPaint();
    // Other threads decode it: no event is processed meanwhile, so no paint can have.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The deadline turns a decode that never happens into a failed check instead of a hang.
    while (!Decoded("b.png") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(Decoded("b.png"));
    EXPECT_FALSE(Decoded("c.png"));
    // Read last, since painting b.png would decode it and hide a failure of the decoding ahead.
    EXPECT_EQ(m_dlg.PixelAt(25, 5), QColor(Qt::blue));
}

} // namespace
