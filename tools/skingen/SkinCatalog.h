#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

/// One picture skingen writes: its file name (relative to the output folder, '/' separated), its
/// size in design units, the pixels per unit it is drawn at and its painter. A picture with
/// `scaledVersions` is also written drawn for every larger scale the program uses, beside it.
struct ArtItem
{
    QString name;
    QSizeF size;
    qreal scale = 1;
    std::function<void(QPainter&, QSizeF)> draw;
    bool scaledVersions = true;
};

/// The larger scales the program draws at; each picture has a version for each of them.
inline constexpr qreal kVersionScales[] = {1.5, 2.0};

/// Every skin image the program loads from "skins/" (120 files, "mouse/" included), one pixel
/// per design unit.
std::vector<ArtItem> SkinItems();
/// The pictures of the Qt resource file: "BITMAP/364.bmp", "BITMAP/287.bmp", "PNG/187.png",
/// "PNG/188.png" and the icon "ICON/128.png" (256 px) with "ICON/128-<n>.png" (no scaled versions).
std::vector<ArtItem> ResourceItems();

/// The name of `name`'s version for `scale`: "Frame_common.bmp" at 2 is "Frame_common@2x.png".
QString VersionName(const QString& name, qreal scale);

/// Draws `item` at `scale` times its pixels per unit into an image of trunc(size * pixels per
/// unit) pixels, as the program truncates its scaled sizes; transparent where nothing is painted.
QImage Render(const ArtItem& item, qreal scale = 1);
/// Writes `image` by the name's extension: ".bmp" as an opaque 24-bit bitmap, anything else PNG;
/// `opaque` composes a PNG over black as well (the scaled versions of bitmaps).
bool Save(const QImage& image, const QString& path, bool opaque = false);
