#pragma once

#include "platform/Gdi.h"

#include <QString>

/// A path as the program writes it (backslashes, relative to the program folder or absolute) in the
/// form the file system takes: every '\' becomes '/'.
QString NativePath(const QString& path);

/// `g_ExeFolder` + "skins\\" + name, for skin files such as "exit_nr.png" or "mouse\\dpi_bar_1.png".
QString SkinPath(const QString& name);

/// A decoded picture and how many of its pixels make one design unit.
struct SkinPicture
{
    QImage image;
    float ratio = 1;
};

/// The picture at `path` (a file or a ":/" resource) as it is to be drawn at `scale`. The versions
/// drawn for the larger scales lie beside it, "name@1.5x.png" and "name@2x.png" for "name.ext": the
/// one made for `scale` is taken, else the nearest larger one, else the nearest smaller one, else
/// the file itself (ratio 1). Every skin image and resource picture is read through here. A null
/// image when nothing decodes.
SkinPicture LoadSkinPicture(const QString& path, float scale);

/// `picture` stretched to `size` pixels with its border kept: the corners, `border` design units
/// square (drawn at `scale`), are not stretched, the edges are stretched along their length only
/// and the middle both ways, all smoothly. So frames of any size made from one picture share one
/// border width. A null picture gives a transparent image.
QImage NineSlice(const SkinPicture& picture, int border, float scale, QSize size);

/// The version LoadSkinPicture would decode for `path` at `scale`, found from the files' headers
/// without decoding any: its ratio and size in pixels (an invalid size when there is none).
struct SkinPictureFile
{
    float ratio = 1;
    QSize size;
};
SkinPictureFile FindSkinPicture(const QString& path, float scale);

/// Decodes an image file (BMP, PNG, ...), in the version drawn for g_DpiScale when there is one, onto
/// opaque black, so transparent pixels become black, into the empty `bitmap`, and writes its size in
/// design units. A missing or undecodable file returns FALSE and leaves
/// `bitmap` and `size` untouched.
BOOL LoadBitmapFromFile(const QString& path, CBitmap& bitmap, SIZE* size);

/// Decodes the program's resource of the given type and id (":/res/<type>/<id>.png", then ".bmp")
/// into a new image in `*image`, which the caller then owns. A missing or undecodable resource
/// returns FALSE and leaves `*image` untouched.
BOOL LoadImageFromResource(const QString& type, WORD id, Gdiplus::Image** image);

/// The mean of the red, green and blue bytes over the size->cx x size->cy pixels of `bitmap`, each
/// truncated. FALSE, with `colour` untouched, when the bitmap is empty or the size does not fit it.
BOOL GetBitmapAverageColor(CDC* dc, CBitmap* bitmap, const SIZE* size, COLORREF* colour);
