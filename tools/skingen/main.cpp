// skingen: draws the program's art and writes its text files at build time.
//   quellix_skingen skins <folder>          every skin image, "mouse/" included, with its versions
//                                          for the larger scales ("name@1.5x.png", "name@2x.png")
//   quellix_skingen resources <folder>      the pictures of the Qt resource file
//   quellix_skingen lang <source> <target>  a UTF-8 text file as the program's UTF-16LE text file
#include "LanguageFile.h"
#include "SkinCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {
int Usage()
{
    std::fputs("usage: quellix_skingen skins <folder> | resources <folder> | lang <source> <target>\n", stderr);
    return 2;
}

int WriteAll(const std::vector<ArtItem>& items, const QString& folder)
{
    int failures = 0;
    const auto write = [&](const QImage& image, const QString& name, bool opaque) {
        const QString path = QDir(folder).filePath(name);
        if (!Save(image, path, opaque)) {
            std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    };
    for (const ArtItem& item : items) {
        write(Render(item), item.name, false);
        if (!item.scaledVersions) {
            continue;
        }
        const bool opaque = item.name.endsWith(QStringLiteral(".bmp"));
        for (qreal scale : kVersionScales) {
            write(Render(item, scale), VersionName(item.name, scale), opaque);
        }
    }
    return failures == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        return Usage();
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    if (mode == QStringLiteral("lang")) {
        if (argc != 4) {
            return Usage();
        }
        QCoreApplication app(argc, argv);
        QString error;
        if (!ConvertTextFile(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), error)) {
            std::fprintf(stderr, "skingen: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (argc != 3 || (mode != QStringLiteral("skins") && mode != QStringLiteral("resources"))) {
        return Usage();
    }
    // Text in the art needs fonts, which need a GUI application; no display is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    return WriteAll(mode == QStringLiteral("skins") ? SkinItems() : ResourceItems(), folder);
}
