#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

/// One picture skingen writes: its file name (relative to the output folder, '/' separated), its
/// size in design units, the pixels per unit it is drawn at and its painter.
struct ArtItem
{
    QString name;
    QSizeF size;
    qreal scale = 1;
    std::function<void(QPainter&, QSizeF)> draw;
};

/// Every skin image the program loads from "skins/" (119 files, "mouse/" included).
std::vector<ArtItem> SkinItems();
/// The pictures of the Qt resource file: "BITMAP/364.bmp", "BITMAP/287.bmp", "PNG/187.png",
/// "PNG/188.png" and the icon "ICON/128.png" (256 px) with "ICON/128-<n>.png".
std::vector<ArtItem> ResourceItems();

/// Draws `item` into an image of round(size * scale) pixels, transparent where nothing is painted.
QImage Render(const ArtItem& item);
/// Writes `image` by the name's extension: ".bmp" as an opaque 24-bit bitmap, anything else PNG.
bool Save(const QImage& image, const QString& path);
