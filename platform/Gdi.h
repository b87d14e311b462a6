#pragma once

#include "platform/Types.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Gdiplus {
class Image;
}

// The painter facade: windows and controls paint into memory images through CDC.

// clang-format off
enum : UINT {
    DT_LEFT = 0x0000, DT_CENTER = 0x0001, DT_RIGHT = 0x0002, DT_VCENTER = 0x0004, DT_BOTTOM = 0x0008,
    DT_WORDBREAK = 0x0010, DT_SINGLELINE = 0x0020, DT_NOCLIP = 0x0100, DT_CALCRECT = 0x0400,
    DT_NOPREFIX = 0x0800, DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000,
    DT_WORD_ELLIPSIS = 0x40000,
};
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : DWORD { SRCCOPY = 0x00CC0020 };
enum : int { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };
enum : int { FF_SWISS = 0x20 };
// clang-format on

QColor ToQColor(COLORREF colour);
COLORREF FromQColor(const QColor& colour);

/// The line DrawText shows for `line` in `width` pixels: the line itself when it fits; else with
/// DT_PATH_ELLIPSIS the middle gives way to "…", keeping all it can of the part after the last
/// '/' or '\' (a file name) or, without one, the line's end; else with DT_WORD_ELLIPSIS or
/// DT_END_ELLIPSIS the end does; else the line, to be clipped.
QString ElideLine(const QString& line, const QFontMetrics& metrics, int width, UINT format);

/// `font` at the largest pixel size, down to one pixel, at which `text` is no wider than `width`
/// pixels: `font` itself when the text fits.
QFont FontFittedToWidth(const QFont& font, const QString& text, int width);

/// The faces a font of `face` draws with, in order: the face, a stand-in where it is a Windows
/// face, then the CJK faces Debian ships (fonts-wqy-microhei first) and DejaVu Sans.
QStringList FontFamilies(const QString& face);

/// A font whose positive height is the cell height (ascent plus descent) in pixels, as in GDI;
/// a negative height is the em height. The character set is left to Qt's font matching; glyphs
/// the face lacks come from the rest of FontFamilies(face).
class CFont
{
public:
    /// The face is matched when the font is first used, not here.
    BOOL CreateFont(int height, const QString& face, int weight = FW_DONTCARE, int charset = 0);
    /// Points in tenths, converted at 96 * g_ScreenDpiFactor dots per inch.
    BOOL CreatePointFont(int tenthsOfPoint, const QString& face);
    /// This very font (face, fallbacks, pixel size), as a Qt font describes it.
    BOOL CreateFromQFont(const QFont& font)
    {
        m_font = font;
        m_cellHeight = 0;
        m_created = true;
        return TRUE;
    }
    void DeleteObject() { m_created = false; }
    bool IsCreated() const { return m_created; }
    const QFont& Font() const;

private:
    mutable QFont m_font;
    mutable int m_cellHeight = 0; // above 0: the cell height the font is still to be fitted to
    bool m_created = false;
};

/// The lines CDC::DrawText breaks a multi-line `text` into for a box `width` pixels wide: at
/// '\n' and, with DT_WORDBREAK in `format`, between words (inside a word too long for a line).
std::vector<QString> TextLines(const QString& text, const QFont& font, int width, UINT format);

/// A text as CDC::DrawText was asked to draw it, for checks that every text fits its box.
struct DrawnText
{
    QString text;
    QRect box; // in the pixels of the image drawn into
    UINT format = 0;
    QFont font;
    QSize imageSize;
};

/// Hands every text a CDC draws from now on to `observer` (null: to none). UI thread only.
void SetDrawnTextObserver(std::function<void(const DrawnText&)> observer);

/// A bitmap in memory (32 bits per pixel, opaque). One drawn for a larger scale has `ratio` pixels
/// per design unit; its size and the source rectangles taken from it are in design units.
class CBitmap
{
public:
    CBitmap() = default;
    explicit CBitmap(QImage image, float ratio = 1) : m_image(std::move(image)), m_ratio(ratio) {}

    /// Bitmap resource `id` of the program (":/res/BITMAP/<id>.bmp" or ".png"), in the version drawn
    /// for g_DpiScale when there is one.
    BOOL LoadBitmap(UINT id);
    BOOL CreateBitmap(int width, int height);
    void DeleteObject()
    {
        m_image = QImage();
        m_ratio = 1;
    }
    bool IsNull() const { return m_image.isNull(); }
    CSize Size() const;
    float Ratio() const { return m_ratio; }
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
    float m_ratio = 1;
};

/// A device context over a memory image. Drawing outside the image is clipped. A bitmap selected
/// into it must outlive it or be deselected (SelectObject of another bitmap or null) first.
class CDC
{
public:
    /// A context with no image yet; select a bitmap into it or use CMemDC.
    CDC();
    /// A context drawing into `target`, which must outlive it.
    explicit CDC(QImage* target);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    /// Draws into the bitmap from now on; returns the bitmap selected before (or null).
    CBitmap* SelectObject(CBitmap* bitmap);
    /// Uses the font for text from now on; returns the font selected before (or null).
    CFont* SelectObject(CFont* font);
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_textColour; }
    int SetBkMode(int mode);

    void FillSolidRect(const CRect& rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) { FillSolidRect({x, y, x + cx, y + cy}, colour); }

    /// Copies a w x h block of `source` from (sx, sy) to (x, y). Source coordinates are in the design
    /// units of the bitmap selected into `source` (its pixels unless it was drawn for a larger scale).
    BOOL BitBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, DWORD rop = SRCCOPY);
    /// Copies a block and stretches it without smoothing (GDI's default stretch mode); source
    /// coordinates as for BitBlt.
    BOOL StretchBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, int sw, int sh, DWORD rop = SRCCOPY);

    /// Draws (part of) an image stretched over `dst` with smooth interpolation, alpha blended; the
    /// source rectangle is in the image's design units. A negative source width means the whole
    /// image. An image drawn at the target's size is copied pixel for pixel.
    void DrawImage(const Gdiplus::Image* image, const QRectF& dst, float sx = 0, float sy = 0, float sw = -1,
                   float sh = -1);

    /// Draws text with GDI's rules:
    /// - DT_SINGLELINE: one line, vertically centred with DT_VCENTER (bottom with DT_BOTTOM), cut with an
    ///   ellipsis when too wide (ElideLine).
    /// - otherwise lines break at '\n' and, with DT_WORDBREAK, between words; the block is top-aligned
    ///   (DT_VCENTER works for single lines only) and DT_EDITCONTROL drops a last line that does not fit whole.
    /// The text is clipped to the rectangle and drawn on a transparent background. Returns the height of
    /// the text; with DT_CALCRECT draws nothing and sets the rectangle's bottom (and width for one line).
    int DrawText(const QString& text, CRect* rect, UINT format);
    int DrawText(const QString& text, CRect rect, UINT format) { return DrawText(text, &rect, format); }

    COLORREF GetPixel(int x, int y) const;

    QImage* Target() const { return m_target; }
    QPainter* Painter();

protected:
    void SetTarget(QImage* target);

private:
    /// Pixels per design unit of what this context draws into, as a source.
    float SourceRatio() const { return m_bitmap != nullptr ? m_bitmap->Ratio() : 1.0f; }

    QImage* m_target = nullptr;
    std::unique_ptr<QPainter> m_painter;
    CBitmap* m_bitmap = nullptr;
    CFont* m_font = nullptr;
    COLORREF m_textColour = 0;
    int m_bkMode = OPAQUE;
};

/// A context with its own image of the given size (a compatible DC with its compatible bitmap).
class CMemDC : public CDC
{
public:
    CMemDC(int width, int height, COLORREF fill = 0);
    ~CMemDC() override { SetTarget(nullptr); } // end painting before the image goes
    QImage& Image() { return m_image; }

private:
    QImage m_image;
};

namespace Gdiplus {

using REAL = float;
struct RectF
{
    REAL X = 0, Y = 0, Width = 0, Height = 0;
    RectF() = default;
    RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
};
enum Unit
{
    UnitPixel = 2
};
enum InterpolationMode
{
    InterpolationModeHighQuality = 2
};
enum PixelOffsetMode
{
    PixelOffsetModeHalf = 4
};

/// An image with its alpha channel. One drawn for a larger scale has `ratio` pixels per design
/// unit; its width, height and source rectangles are in design units. One read from a file is
/// decoded on its first use (Qt, or Decode from any thread); its size comes from the file's header
/// before that.
class Image : public std::enable_shared_from_this<Image>
{
public:
    explicit Image(QImage image, float ratio = 1);
    /// The file at `path` in its version for `scale`, to be decoded when first used (as
    /// LoadSkinPicture decodes it); `size` and `ratio` are those of the version's header.
    Image(QString path, float scale, QSize size, float ratio);
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    /// The image of a file in the version drawn for g_DpiScale when there is one (FindSkinPicture),
    /// or null when it is missing or is no image. Each file is read once per scale while some
    /// control holds it: every caller gets the same image.
    static std::shared_ptr<const Image> FromFile(const QString& path);
    /// How many files FromFile has decoded so far (for tests).
    static int DecodedFileCount();

    UINT GetWidth() const;
    UINT GetHeight() const;
    float Ratio() const { return m_ratio; }
    /// The pixels; the first call decodes a file (a file that fails then gives a null image).
    const QImage& Qt() const;
    /// Decodes now unless done; safe from any thread.
    void Decode() const;
    bool IsDecoded() const { return m_decoded.load(std::memory_order_acquire); }
    /// The part `source` of the image smoothly scaled to `size`. The last few are kept, so a control
    /// that paints at the same size every time scales its image once.
    const QImage& Scaled(const QRect& source, const QSize& size) const;

private:
    struct ScaledCopy
    {
        QRect source;
        QSize size;
        QImage image;
    };
    QString m_path; // empty: decoded from the start
    float m_scale = 1;
    QSize m_size; // in pixels
    float m_ratio = 1;
    mutable std::mutex m_decodeMutex;
    mutable std::atomic<bool> m_decoded{false};
    mutable QImage m_image;
    mutable std::vector<ScaledCopy> m_scaled;
    mutable size_t m_nextScaled = 0;
};

/// Decodes images on a few threads of its own while the caller goes on, the largest first; each
/// image is let go once decoded. An image drawn before its turn is decoded by the drawing thread.
/// Destroying the decoder waits for its threads.
class ImageDecoder
{
public:
    explicit ImageDecoder(std::vector<std::shared_ptr<const Image>> images);
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    /// Waits until every image is decoded.
    void Wait();

private:
    std::vector<std::shared_ptr<const Image>> m_images;
    std::atomic<size_t> m_next{0};
    std::vector<std::thread> m_threads;
};

/// While one lives on the UI thread, a CDC draws nothing: drawing an image that is not decoded
/// yet adds it to the collector instead. A dry run of a paint so finds, in an instant, what the
/// real one will decode.
class ImageCollector
{
public:
    ImageCollector();
    ~ImageCollector();
    ImageCollector(const ImageCollector&) = delete;
    ImageCollector& operator=(const ImageCollector&) = delete;

    static ImageCollector* Active();
    void Add(const Image* image);
    /// The images found, each once (those not shared through FromFile are left out).
    std::vector<std::shared_ptr<const Image>> Take() { return std::move(m_images); }

private:
    ImageCollector* m_previous;
    std::vector<std::shared_ptr<const Image>> m_images;
};

/// Draws images into a CDC; always high-quality interpolation with half-pixel offset.
class Graphics
{
public:
    explicit Graphics(CDC* dc) : m_dc(dc) {}
    void SetInterpolationMode(InterpolationMode) {}
    void SetPixelOffsetMode(PixelOffsetMode) {}
    void DrawImage(const Image* image, const RectF& dst, REAL sx, REAL sy, REAL sw, REAL sh, Unit = UnitPixel);
    void DrawImage(const Image* image, const RectF& dst);

private:
    CDC* m_dc;
};

} // namespace Gdiplus

/// An image a control shows; shared by every control that shows the same file.
using SkinImage = std::shared_ptr<const Gdiplus::Image>;
