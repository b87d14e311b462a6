// The main window at the larger scales draws the art made for them, not the plain art stretched.
#include "MainWindowFixture.h"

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
