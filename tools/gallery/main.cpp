// Renders the skin contact sheets and every window the gallery knows at the scales 1.0, 1.5 and
// 2.0, in English and in Chinese ("-zh" before the scale), into PNG files:
//   quellix_gallery [--readme-picture <png>] <output folder>
// Every text drawn in a window is checked against its box; the ones that do not fit are listed.
// With --readme-picture, the README's picture of the main window is compared with the gallery's
// (main-default@1.0.png). The program exits non-zero when a picture could not be written, a text
// does not fit, or the README's picture shows another look.

#include "Gallery.h"
#include "PictureDiff.h"
#include "TextFit.h"

#include "platform/Wnd.h"
#include "settings/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// More differing pixels than this are another look, not another font rasteriser.
constexpr int kStalePixels = 64;

struct Tally
{
    int unwritten = 0;
    int misfits = 0;
    bool staleReadmePicture = false;
};

void RenderScenes(const std::vector<Scene>& scenes, const QDir& out, const QString& suffix, Tally& tally)
{
    for (const Scene& scene : scenes) {
        const QString file =
            out.filePath(QStringLiteral("%1%2@%3.png").arg(scene.name, suffix).arg(g_DpiScale, 0, 'f', 1));
        SceneTexts().clear();
        SetDrawnTextObserver([](const DrawnText& text) { SceneTexts().push_back(text); });
        const QImage picture = scene.render();
        SetDrawnTextObserver(nullptr);
        if (picture.isNull() || !picture.save(file)) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(file));
            ++tally.unwritten;
        }
        for (const TextMisfit& misfit : FindTextMisfits(SceneTexts(), scene.mayElide)) {
            const QRect& box = misfit.drawn.box;
            std::fprintf(stderr, "text does not fit: %s: \"%s\" at (%d,%d %dx%d): %s\n",
                         qPrintable(QFileInfo(file).fileName()), qPrintable(misfit.drawn.text), box.x(), box.y(),
                         box.width(), box.height(), qPrintable(misfit.reason));
            ++tally.misfits;
        }
    }
}

/// Whether the picture at `readmePicture` shows the main window as the gallery drew it in `out`.
bool ReadmePictureCurrent(const QString& readmePicture, const QDir& out)
{
    const QImage committed(readmePicture);
    const QImage drawn(out.filePath(QStringLiteral("main-default@1.0.png")));
    const int differing = DifferingPixels(committed, drawn);
    if (differing > kStalePixels) {
        std::fprintf(stderr,
                     "%s shows another look than the gallery's main-default@1.0.png (%d pixels differ): "
                     "run scripts/readme-picture.sh and commit the picture\n",
                     qPrintable(readmePicture), differing);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QString readmePicture;
    if (argc == 4 && QLatin1String(argv[1]) == QLatin1String("--readme-picture")) {
        readmePicture = QString::fromLocal8Bit(argv[2]);
    } else if (argc != 2) {
        std::fprintf(stderr, "usage: quellix_gallery [--readme-picture <png>] <output folder>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    PreparePlatform();
    QApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[argc - 1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    Tally tally;
    for (float scale : {1.0f, 1.5f, 2.0f}) {
        g_DpiScale = scale;
        g_GalleryLanguage = GalleryLanguage::English;
        RenderScenes(ContactSheetScenes(), out, QString(), tally);
        for (GalleryLanguage language : {GalleryLanguage::English, GalleryLanguage::Chinese}) {
            g_GalleryLanguage = language;
            const QString suffix = language == GalleryLanguage::Chinese ? QStringLiteral("-zh") : QString();
            for (const std::vector<Scene>& scenes : {MainWindowScenes(), WindowScenes(), DialogScenes()}) {
                RenderScenes(scenes, out, suffix, tally);
            }
        }
    }
    if (tally.misfits > 0) {
        std::fprintf(stderr, "%d texts do not fit their boxes\n", tally.misfits);
    }
    tally.staleReadmePicture = !readmePicture.isEmpty() && !ReadmePictureCurrent(readmePicture, out);
    return tally.unwritten == 0 && tally.misfits == 0 && !tally.staleReadmePicture ? 0 : 1;
}
