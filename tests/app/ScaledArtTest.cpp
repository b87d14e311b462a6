// The main window at the larger scales draws the art made for them, not the plain art stretched.
#include "MainWindowFixture.h"

#include "platform/Scale.h"
#include "resources/Resources.h"

namespace {

using ScaledArtTest = MainWindowFixture;

TEST_F(ScaledArtTest, BackgroundIsTheVersionDrawnForTheScale)
{
    InitQuellixResources();
    // Design points off every control and panel frame: beside the mouse, between the columns.
    const QPoint points[] = {{300, 120}, {700, 110}, {420, 400}, {780, 650}, {320, 30}};
    for (const char* version : {"1.5", "2"}) {
        const float scale = QString::fromLatin1(version).toFloat();
        SCOPED_TRACE(version);
        const QImage art(QStringLiteral(":/res/BITMAP/364@%1x.png").arg(QLatin1String(version)));
        ASSERT_FALSE(art.isNull());
        Prepare(scale, 0x3395);
        const QImage& frame = Open().RenderFrame();
        for (const QPoint& p : points) {
            const QPoint pixel(int(p.x() * scale), int(p.y() * scale));
            EXPECT_EQ(frame.pixel(pixel), art.pixel(pixel)) << p.x() << "," << p.y();
        }
    }
}

} // namespace

namespace {

/// A frame picture of `width` x `height` pixels: a `border`-pixel magenta edge round a dark fill.
void WriteFramePicture(const std::filesystem::path& path, int width, int height, int border)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 60, 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x < border || y < border || x >= width - border || y >= height - border) {
                image.setPixel(x, y, qRgb(255, 0, 255));
            }
        }
    }
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(path.string())));
}

bool IsMagenta(QRgb c)
{
    return qRed(c) > 240 && qGreen(c) < 16 && qBlue(c) > 240;
}

/// Magenta pixels in a row from `from` going by `step` until the first other one.
int BorderRun(const QImage& frame, QPoint from, QPoint step)
{
    int n = 0;
    for (QPoint p = from; frame.rect().contains(p) && IsMagenta(frame.pixel(p)); p += step) {
        ++n;
    }
    return n;
}

TEST_F(ScaledArtTest, EveryPanelFrameKeepsTheBorderOfItsPicture)
{
    const std::filesystem::path skins = m_exe.Path() / "skins";
    WriteFramePicture(skins / "Frame_Lighting_Setting.bmp", 230, 82, 1);
    WriteFramePicture(skins / "Frame_Lighting_Setting@1.5x.png", 345, 123, 2);
    for (const auto& [scale, border] : {std::pair{1.0f, 1}, std::pair{1.5f, 2}}) {
        SCOPED_TRACE(scale);
        Prepare(scale, 0x3395);
        CQuellixDlg& dlg = Open();
        const std::vector<DesignFrame> frames = dlg.LayoutPanels().frames;
        ASSERT_GE(frames.size(), 5u); // the left column's four and the open DPI panel
        const QImage& image = dlg.RenderFrame();
        for (const DesignFrame& f : frames) {
            SCOPED_TRACE(testing::Message() << f.x << "," << f.y << " " << f.width << "x" << f.height);
            const int left = Sc(f.x), top = Sc(f.y);
            const int right = left + Sc(f.width) - 1, bottom = top + Sc(f.height) - 1;
            const int midX = (left + right) / 2, midY = (top + bottom) / 2;
            EXPECT_EQ(BorderRun(image, {midX, top}, {0, 1}), border) << "top";
            EXPECT_EQ(BorderRun(image, {midX, bottom}, {0, -1}), border) << "bottom";
            EXPECT_EQ(BorderRun(image, {left, midY}, {1, 0}), border) << "left";
            EXPECT_EQ(BorderRun(image, {right, midY}, {-1, 0}), border) << "right";
        }
    }
}

} // namespace
