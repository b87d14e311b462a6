// Renders the skin contact sheets and every window the gallery knows at the scales 1.0, 1.5 and
// 2.0, in English and in Chinese ("-zh" before the scale), into PNG files:
//   quellix_gallery <output folder>
// Every text drawn in a window is checked against its box; the ones that do not fit are listed.
// The program exits non-zero when a picture could not be written or a text does not fit.

#include "Gallery.h"
#include "TextFit.h"

#include "platform/Wnd.h"
#include "settings/Globals.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

struct Tally
{
    int unwritten = 0;
    int misfits = 0;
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quellix_gallery <output folder>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    PreparePlatform();
    QApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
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
    return tally.unwritten == 0 && tally.misfits == 0 ? 0 : 1;
}
