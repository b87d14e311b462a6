// Renders the skin contact sheets and every window the gallery knows at the scales 1.0, 1.5 and 2.0 into PNG files:
//   quellix_gallery <output folder>
// The pictures are for people to look at; the program exits non-zero when a picture could not be
// written.

#include "Gallery.h"

#include "platform/Wnd.h"
#include "settings/Globals.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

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
    int failures = 0;
    for (float scale : {1.0f, 1.5f, 2.0f}) {
        g_DpiScale = scale;
        std::vector<Scene> scenes = ContactSheetScenes();
        for (const std::vector<Scene>& more : {MainWindowScenes(), WindowScenes()}) {
            scenes.insert(scenes.end(), more.begin(), more.end());
        }
        for (const Scene& scene : scenes) {
            const QString file = out.filePath(QStringLiteral("%1@%2.png").arg(scene.name).arg(scale, 0, 'f', 1));
            const QImage picture = scene.render();
            if (picture.isNull() || !picture.save(file)) {
                std::fprintf(stderr, "failed: %s\n", qPrintable(file));
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
