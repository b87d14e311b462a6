#include "platform/Images.h"

#include "settings/Globals.h"

#include <QFile>
#include <QImage>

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

BOOL LoadBitmapFromFile(const QString& path, CBitmap& bitmap, SIZE* size)
{
    QImage decoded(NativePath(path));
    if (decoded.isNull()) {
        return FALSE;
    }
    QImage opaque(decoded.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    {
        QPainter p(&opaque);
        p.drawImage(0, 0, decoded);
    }
    bitmap = CBitmap(std::move(opaque));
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
        std::unique_ptr<Gdiplus::Image> loaded = Gdiplus::Image::FromFile(path);
        if (loaded) {
            *image = loaded.release();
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
    // 64-bit sums: no overflow whatever the image size.
    uint64_t red = 0, green = 0, blue = 0;
    for (int y = 0; y < size->cy; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size->cx; ++x) {
            red += uint64_t(qRed(line[x]));
            green += uint64_t(qGreen(line[x]));
            blue += uint64_t(qBlue(line[x]));
        }
    }
    const uint64_t count = uint64_t(size->cx) * uint64_t(size->cy);
    *colour = RGB(int(red / count), int(green / count), int(blue / count));
    return TRUE;
}
