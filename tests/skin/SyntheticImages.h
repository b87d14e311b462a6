#pragma once

#include "platform/Gdi.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <filesystem>
#include <memory>
#include <vector>

/// An image of one colour, or of equal vertical bands, one colour each, side by side.
inline QImage BandedImage(int width, int height, const std::vector<QColor>& bands)
{
    QImage image(width, height, QImage::Format_ARGB32);
    const int bandWidth = width / static_cast<int>(bands.size());
    for (int x = 0; x < width; ++x) {
        const QColor colour = bands[std::min<size_t>(x / std::max(bandWidth, 1), bands.size() - 1)];
        for (int y = 0; y < height; ++y) {
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

/// Writes a BandedImage as a PNG and returns its path.
inline QString WriteSkinPng(const std::filesystem::path& folder, const char* name, int width, int height,
                            const std::vector<QColor>& bands)
{
    const QString path = QString::fromStdString((folder / name).string());
    BandedImage(width, height, bands).save(path, "PNG");
    return path;
}

/// A BandedImage in memory.
inline std::unique_ptr<Gdiplus::Image> SolidImage(int width, int height, const std::vector<QColor>& bands)
{
    return std::make_unique<Gdiplus::Image>(BandedImage(width, height, bands));
}

/// The COLORREF at a pixel of a memory context.
inline COLORREF PixelAt(CMemDC& dc, int x, int y)
{
    return FromQColor(dc.Image().pixelColor(x, y));
}

/// The number of pixels of `colour` in the rows [top, bottom) of column x.
inline int CountInColumn(CMemDC& dc, int x, int top, int bottom, COLORREF colour)
{
    int n = 0;
    for (int y = top; y < bottom; ++y) {
        n += PixelAt(dc, x, y) == colour ? 1 : 0;
    }
    return n;
}
