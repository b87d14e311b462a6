#include "platform/Images.h"

#include "settings/Globals.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

QString NativePath(const QString& path)
{
    QString native = path;
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return native;
}

QString SkinPath(const QString& name)
{
    return NativePath(QString::fromStdU16String(g_ExeFolder) + QStringLiteral("skins\\") + name);
}

namespace {

// The scales skingen draws versions for, besides the plain file.
constexpr float kPictureScales[] = {1.5f, 2.0f};

QString ScaledVersionPath(const QString& path, float scale)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? path.left(dot) : path;
    return QStringLiteral("%1@%2x.png").arg(stem).arg(double(scale));
}

/// The versions to try for `scale`, in order: the exact one, the larger ones, then the smaller ones.
std::vector<float> VersionOrder(float scale)
{
    std::vector<float> order;
    if (scale <= 1.0f) {
        return order;
    }
    for (float version : kPictureScales) {
        if (version >= scale) {
            order.push_back(version);
        }
    }
    for (auto it = std::rbegin(kPictureScales); it != std::rend(kPictureScales); ++it) {
        if (*it < scale) {
            order.push_back(*it);
        }
    }
    return order;
}

} // namespace

SkinPictureFile FindSkinPicture(const QString& path, float scale)
{
    const QString native = NativePath(path);
    for (float version : VersionOrder(scale)) {
        const QString scaled = ScaledVersionPath(native, version);
        if (QFile::exists(scaled)) {
            if (const QSize size = QImageReader(scaled).size(); size.isValid()) {
                return {version, size};
            }
        }
    }
    return {1.0f, QImageReader(native).size()};
}

SkinPicture LoadSkinPicture(const QString& path, float scale)
{
    const QString native = NativePath(path);
    for (float version : VersionOrder(scale)) {
        const QString scaled = ScaledVersionPath(native, version);
        if (QFile::exists(scaled)) {
            QImage image(scaled);
            if (!image.isNull()) {
                // Qt reads "@2x" as a device pixel ratio of its own; we keep the ratio apart and
                // paint in pixels.
                image.setDevicePixelRatio(1);
                return {std::move(image), version};
            }
        }
    }
    return {QImage(native), 1.0f};
}

QImage NineSlice(const SkinPicture& picture, int border, float scale, QSize size)
{
    QImage out(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QImage& src = picture.image;
    if (src.isNull() || size.isEmpty()) {
        return out;
    }
    // Border widths in source and target pixels; never more than half of either side.
    const int sb = std::min({int(std::lround(border * picture.ratio)), src.width() / 2, src.height() / 2});
    const int db = std::min({int(std::lround(border * scale)), size.width() / 2, size.height() / 2});
    const int sx[] = {0, sb, src.width() - sb, src.width()};
    const int sy[] = {0, sb, src.height() - sb, src.height()};
    const int dx[] = {0, db, size.width() - db, size.width()};
    const int dy[] = {0, db, size.height() - db, size.height()};
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRect from(QPoint(sx[col], sy[row]), QPoint(sx[col + 1] - 1, sy[row + 1] - 1));
            const QRect to(QPoint(dx[col], dy[row]), QPoint(dx[col + 1] - 1, dy[row + 1] - 1));
            if (from.isValid() && to.isValid()) {
                p.drawImage(to, src, from);
            }
        }
    }
    return out;
}

BOOL LoadBitmapFromFile(const QString& path, CBitmap& bitmap, SIZE* size)
{
    SkinPicture decoded = LoadSkinPicture(path, g_DpiScale);
    if (decoded.image.isNull()) {
        return FALSE;
    }
    QImage opaque(decoded.image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    {
        QPainter p(&opaque);
        p.drawImage(0, 0, decoded.image);
    }
    bitmap = CBitmap(std::move(opaque), decoded.ratio);
    if (size != nullptr) {
        *size = bitmap.Size();
    }
    return TRUE;
}

BOOL LoadImageFromResource(const QString& type, WORD id, Gdiplus::Image** image)
{
    if (image == nullptr) {
        return FALSE;
    }
    for (const char* ext : {".png", ".bmp"}) {
        QString path = QStringLiteral(":/res/%1/%2%3").arg(type).arg(id).arg(QLatin1String(ext));
        if (!QFile::exists(path)) {
            continue;
        }
        // The caller owns the image: one of its own, not the shared one.
        SkinPicture decoded = LoadSkinPicture(path, g_DpiScale);
        if (!decoded.image.isNull()) {
            *image =
                new Gdiplus::Image(decoded.image.convertToFormat(QImage::Format_ARGB32_Premultiplied), decoded.ratio);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL GetBitmapAverageColor(CDC*, CBitmap* bitmap, const SIZE* size, COLORREF* colour)
{
    if (bitmap == nullptr || bitmap->IsNull() || size == nullptr || colour == nullptr || size->cx <= 0 ||
        size->cy <= 0 || size->cx > bitmap->Size().cx || size->cy > bitmap->Size().cy) {
        return FALSE;
    }
    const QImage image = bitmap->Image().convertToFormat(QImage::Format_RGB32);
    // The size is in design units; a bitmap drawn for a larger scale has more pixels to each.
    const int width = std::min(image.width(), int(std::lround(size->cx * bitmap->Ratio())));
    const int height = std::min(image.height(), int(std::lround(size->cy * bitmap->Ratio())));
    // 64-bit sums: no overflow whatever the image size.
    uint64_t red = 0, green = 0, blue = 0;
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            red += uint64_t(qRed(line[x]));
            green += uint64_t(qGreen(line[x]));
            blue += uint64_t(qBlue(line[x]));
        }
    }
    const uint64_t count = uint64_t(width) * uint64_t(height);
    *colour = RGB(int(red / count), int(green / count), int(blue / count));
    return TRUE;
}
