/*
 * Carries GDI and GDI+ style drawing out with QPainter on memory images. A CDC makes its painter
 * on the first drawing call and keeps it until its target changes, so each drawing method that
 * alters painter state puts it back. Bitmaps and images may hold more pixels than design units;
 * the drawing methods convert source rectangles by that ratio. Skin images come from a shared
 * cache and are decoded on first use, either by the drawing thread or ahead of it by ImageDecoder.
 * While an ImageCollector is active, Painter gives null, and a paint only gathers the images it
 * would have to decode.
 */
#include "platform/Gdi.h"

#include "platform/Images.h"
#include "platform/Scale.h"
#include "settings/Globals.h"

#include <QFile>
#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <utility>

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF FromQColor(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

// ---- CFont ----

QStringList FontFamilies(const QString& face)
{
    QStringList families{face};
    if (face.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0) {
        // The skins' UI face is narrow; where it is not installed a condensed face keeps numbers
        // such as "12800" inside their boxes.
        families << QStringLiteral("DejaVu Sans Condensed") << QStringLiteral("DejaVu Sans");
    }
    // Chinese in any face (texts, macro and profile names) from a CJK face Debian ships, not from
    // whatever fontconfig finds first.
    for (const QString& cjk :
         {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("Source Han Sans SC"), QStringLiteral("Droid Sans Fallback"), QStringLiteral("DejaVu Sans")}) {
        // The face asked for stays first even if it is one of these, and DejaVu Sans, already
        // added for Tahoma, is not added twice.
        if (!families.contains(cjk, Qt::CaseInsensitive)) {
            families << cjk;
        }
    }
    return families;
}

QFont FontFittedToWidth(const QFont& font, const QString& text, int width)
{
    const int wide = QFontMetrics(font).horizontalAdvance(text);
    // A font sized in points reports a pixel size of -1 and so comes back unchanged too.
    if (wide <= width || font.pixelSize() <= 1) {
        return font;
    }
    // Widths do not scale exactly with the size (hinting): from the proportional guess, step to
    // the largest size that fits.
    const auto fits = [&](int size) {
        QFont f = font;
        f.setPixelSize(size);
        return QFontMetrics(f).horizontalAdvance(text) <= width;
    };
    // A 20 pixel font whose text is 100 wide, for a box of 50, starts at 20 * 50 / 100 = 10. The
    // upper bound is one below the present size, which is known not to fit; the early return for
    // sizes up to 1 keeps the bounds in order.
    int size = std::clamp(font.pixelSize() * std::max(width, 0) / wide, 1, font.pixelSize() - 1);
    while (size < font.pixelSize() - 1 && fits(size + 1)) {
        ++size;
    }
    // Does nothing when the loop above has grown the size, as that one stops on a size that fits.
    // Size 1 is accepted whether the text fits or not.
    while (size > 1 && !fits(size)) {
        --size;
    }
    QFont fitted = font;
    fitted.setPixelSize(size);
    return fitted;
}

BOOL CFont::CreateFont(int height, const QString& face, int weight, int)
{
    // Drops a fit still pending from an earlier CreateFont, which would otherwise resize the new
    // font.
    m_cellHeight = 0;
    m_font = QFont(face);
    m_font.setFamilies(FontFamilies(face));
    m_font.setStyleHint(QFont::SansSerif);
    if (weight >= FW_BOLD) {
        m_font.setBold(true);
    }
    if (height < 0) {
        m_font.setPixelSize(-height);
    } else if (height > 0) {
        // GDI's positive height is the cell height; Qt's pixel size is the em height. Fitted on
        // first use: matching the face is the slow part, and many fonts are never drawn.
        m_font.setPixelSize(height);
        m_cellHeight = height;
    } else {
        m_font.setPixelSize(12);
    }
    m_created = true;
    return TRUE;
}

const QFont& CFont::Font() const
{
    if (m_cellHeight > 0) {
        // Clearing the pending height first makes this a one-time step. With a height of 16 and a
        // face whose cell at 16 pixels is 19, the size becomes 16 * 16 / 19, rounded to 13.
        const int height = std::exchange(m_cellHeight, 0);
        const int cell = QFontMetrics(m_font).height();
        if (cell > 0 && cell != height) {
            m_font.setPixelSize(std::max(1, int(std::lround(double(height) * height / cell))));
        }
    }
    return m_font;
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, const QString& face)
{
    double dpi = 96.0 * g_ScreenDpiFactor;
    // The minus sign asks for an em height. At a factor of 1, 90 tenths (9 points) give 90 * 96 /
    // 720 = 12 pixels.
    return CreateFont(-std::max(1, int(std::lround(tenthsOfPoint * dpi / 720.0))), face);
}

// ---- CBitmap ----

BOOL CBitmap::LoadBitmap(UINT id)
{
    // The .bmp wins when both exist; one that cannot be decoded lets the .png have its turn. When
    // neither loads, the bitmap held before stays as it was.
    for (const char* ext : {".bmp", ".png"}) {
        QString path = QStringLiteral(":/res/BITMAP/%1%2").arg(id).arg(QLatin1String(ext));
        if (QFile::exists(path)) {
            SkinPicture picture = LoadSkinPicture(path, g_DpiScale);
            if (!picture.image.isNull()) {
                m_image = picture.image.convertToFormat(QImage::Format_RGB32);
                m_ratio = picture.ratio;
                return TRUE;
            }
        }
    }
    return FALSE;
}

CSize CBitmap::Size() const
{
    if (m_ratio == 1.0f) {
        return {m_image.width(), m_image.height()};
    }
    // 150 pixels at a ratio of 1.5 are 100 design units.
    return {int(std::lround(m_image.width() / m_ratio)), int(std::lround(m_image.height() / m_ratio))};
}

BOOL CBitmap::CreateBitmap(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return FALSE;
    }
    m_image = QImage(width, height, QImage::Format_RGB32);
    m_image.fill(Qt::black);
    m_ratio = 1;
    return TRUE;
}

// ---- CDC ----

CDC::CDC() = default;

CDC::CDC(QImage* target)
{
    SetTarget(target);
}

CDC::~CDC()
{
    SetTarget(nullptr);
}

void CDC::SetTarget(QImage* target)
{
    // The painter has to end before its image is replaced or destroyed; Painter makes a new one
    // for the new target when something is drawn.
    m_painter.reset();
    m_target = target;
}

QPainter* CDC::Painter()
{
    // A dry run draws nothing.
    if (m_target == nullptr || m_target->isNull() || Gdiplus::ImageCollector::Active() != nullptr) {
        return nullptr;
    }
    if (!m_painter) {
        // Kept for later calls, so a clip, pen or render hint left set here would show up in the
        // next drawing.
        m_painter = std::make_unique<QPainter>(m_target);
    }
    return m_painter.get();
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    CBitmap* old = m_bitmap;
    m_bitmap = bitmap;
    // The target is the bitmap's own QImage, not a copy, so drawing changes the bitmap directly.
    // Null leaves the context without a target, and drawing calls then do nothing.
    SetTarget(bitmap != nullptr ? &bitmap->Image() : nullptr);
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    CFont* old = m_font;
    m_font = font;
    return old;
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    COLORREF old = m_textColour;
    m_textColour = colour;
    return old;
}

int CDC::SetBkMode(int mode)
{
    int old = m_bkMode;
    m_bkMode = mode;
    return old;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF colour)
{
    if (QPainter* p = Painter(); p != nullptr && !rect.IsRectEmpty()) {
        p->fillRect(rect.ToQRect(), ToQColor(colour));
    }
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, DWORD rop)
{
    QPainter* p = Painter();
    if (p == nullptr || source == nullptr || source->m_target == nullptr || w <= 0 || h <= 0) {
        return FALSE;
    }
    // Such a source has more pixels than design units, so even an unscaled copy has to be
    // resampled: at a ratio of 1.5 a 10 x 10 block is read from 15 x 15 pixels.
    if (source->SourceRatio() != 1.0f) {
        return StretchBlt(x, y, w, h, source, sx, sy, w, h, rop);
    }
    if (source == this) {
        // The block is taken out first, so that overlapping source and target areas, as in
        // scrolling, do not disturb each other.
        QImage copy = m_target->copy(sx, sy, w, h);
        p->drawImage(QPoint(x, y), copy);
    } else {
        p->drawImage(QPoint(x, y), *source->m_target, QRect(sx, sy, w, h));
    }
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* source, int sx, int sy, int sw, int sh, DWORD)
{
    QPainter* p = Painter();
    if (p == nullptr || source == nullptr || source->m_target == nullptr || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) {
        return FALSE;
    }
    // The source rectangle may reach past the image; GDI then stretches what is there as if the rest
    // were the image's own pixels, so scale the part that exists into its share of the target.
    const double r = source->SourceRatio();
    const QRectF wanted(sx * r, sy * r, sw * r, sh * r);
    const QRectF src = wanted.intersected(QRectF(source->m_target->rect()));
    if (src.isEmpty()) {
        // A source rectangle wholly outside the image counts as done, with the target left
        // untouched.
        return TRUE;
    }
    // The scale comes from the rectangle asked for, not from the clipped one: if 8 of 10 source
    // pixels exist and w is 20, fx is 2 and the part drawn is 16 wide.
    const double fx = double(w) / wanted.width();
    const double fy = double(h) / wanted.height();
    const QRectF dst(x + (src.x() - wanted.x()) * fx, y + (src.y() - wanted.y()) * fy, src.width() * fx,
                     src.height() * fy);
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->drawImage(dst, *source->m_target, src);
    p->restore();
    return TRUE;
}

void CDC::DrawImage(const Gdiplus::Image* image, const QRectF& dst, float sx, float sy, float sw, float sh)
{
    // Comes before Painter, which gives null during a dry run, and before Qt(), which would decode
    // the image that is only to be noted.
    if (Gdiplus::ImageCollector* collector = Gdiplus::ImageCollector::Active()) {
        if (image != nullptr && !image->IsDecoded()) {
            collector->Add(image);
        }
        return;
    }
    QPainter* p = Painter();
    if (p == nullptr || image == nullptr || image->Qt().isNull() || dst.isEmpty()) {
        return;
    }
    const QImage& img = image->Qt();
    const float r = image->Ratio();
    // Source rectangles arrive in design units, while everything from here on is in image pixels.
    QRectF src = sw < 0 ? QRectF(img.rect()) : QRectF(sx * r, sy * r, sw * r, sh * r);
    // A source reaching past the image draws only the part that exists, at its share of the target.
    QRectF clipped = src.intersected(QRectF(img.rect()));
    if (clipped.isEmpty() || src.width() <= 0 || src.height() <= 0) {
        return;
    }
    double fx = dst.width() / src.width();
    double fy = dst.height() / src.height();
    QRectF target(dst.x() + (clipped.x() - src.x()) * fx, dst.y() + (clipped.y() - src.y()) * fy, clipped.width() * fx,
                  clipped.height() * fy);
    const QRect whole = target.toRect();
    const QRect part = clipped.toRect();
    // toRect rounds, so the comparison holds only for rectangles already on whole pixels; a target
    // at x = 10.5 takes the general path below. The transform must be identity as well, or the
    // copy scaled to this size would be scaled again.
    if (QRectF(whole) == target && QRectF(part) == clipped && p->transform().isIdentity()) {
        // Whole pixels (every control rectangle): draw a scaled copy kept with the image.
        if (whole.size() == part.size()) {
            p->drawImage(whole.topLeft(), img, part);
        } else {
            p->drawImage(whole.topLeft(), image->Scaled(part, whole.size()));
        }
        return;
    }
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(target, img, clipped);
    p->restore();
}

namespace {

QFont FontOf(CFont* font)
{
    if (font != nullptr && font->IsCreated()) {
        return font->Font();
    }
    QFont f;
    f.setPixelSize(12);
    return f;
}

int AlignedX(UINT format, const CRect& rect, int lineWidth)
{
    // Centring wins when both flags are set. A line wider than the box overhangs both sides alike:
    // 120 in a box of 100 starts 10 pixels left of it.
    if (format & DT_CENTER) {
        return rect.left + (rect.Width() - lineWidth) / 2;
    }
    if (format & DT_RIGHT) {
        return rect.right - lineWidth;
    }
    return rect.left;
}

} // namespace

QString ElideLine(const QString& line, const QFontMetrics& metrics, int width, UINT format)
{
    width = std::max(0, width);
    if (metrics.horizontalAdvance(line) <= width) {
        return line;
    }
    if (format & DT_PATH_ELLIPSIS) {
        // Takes the later of the two separators. A separator at index 0, or none at all, leaves
        // the tail empty, and the whole line is then elided in the middle.
        const qsizetype cut = std::max(line.lastIndexOf(QLatin1Char('/')), line.lastIndexOf(QLatin1Char('\\')));
        const QString tail = cut > 0 ? line.mid(cut) : QString();
        const QString ellipsis(QChar(0x2026));
        if (tail.isEmpty() || metrics.horizontalAdvance(ellipsis + tail) > width) {
            return metrics.elidedText(line, Qt::ElideMiddle, width);
        }
        // The folders give way from their end; the file name stays whole.
        QString head = line.left(cut);
        // The check above has shown that the ellipsis and the tail fit by themselves, so the
        // result fits even if the head shrinks to nothing.
        while (!head.isEmpty() && metrics.horizontalAdvance(head + ellipsis + tail) > width) {
            head.chop(1);
        }
        return head + ellipsis + tail;
    }
    if (format & (DT_WORD_ELLIPSIS | DT_END_ELLIPSIS)) {
        return metrics.elidedText(line, Qt::ElideRight, width);
    }
    return line;
}

namespace {

std::function<void(const DrawnText&)>& DrawnTextObserver()
{
    // One observer serves every CDC.
    static std::function<void(const DrawnText&)> observer;
    return observer;
}

} // namespace

std::vector<QString> TextLines(const QString& text, const QFont& font, int width, UINT format)
{
    std::vector<QString> lines;
    const int maxWidth = std::max(1, width);
    // Empty parts are kept: "a\n\nb" gives three lines and an empty text gives one, so blank lines
    // take up height in DrawText.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString para = paragraph;
        para.remove(QLatin1Char('\r'));
        if (!(format & DT_WORDBREAK) || para.isEmpty()) {
            lines.push_back(para);
            continue;
        }
        QTextLayout layout(para, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine tl = layout.createLine(); tl.isValid(); tl = layout.createLine()) {
            // The width has to be set before the line's start and length are read, since setting
            // it is what breaks the text. createLine returns an invalid line once the text is used
            // up.
            tl.setLineWidth(maxWidth);
            QString part = para.mid(tl.textStart(), tl.textLength());
            // Spaces at a break would count in the measured width and push centred and
            // right-aligned lines to the left.
            while (part.endsWith(QLatin1Char(' '))) {
                part.chop(1);
            }
            lines.push_back(part);
        }
        layout.endLayout();
    }
    return lines;
}

void SetDrawnTextObserver(std::function<void(const DrawnText&)> observer)
{
    DrawnTextObserver() = std::move(observer);
}

int CDC::DrawText(const QString& text, CRect* rect, UINT format)
{
    const bool calcOnly = (format & DT_CALCRECT) != 0;
    // From here on a null painter means measuring only, which works without any target image.
    QPainter* p = calcOnly ? nullptr : Painter();
    if (!calcOnly && p == nullptr) {
        return 0;
    }
    QFont font = FontOf(m_font);
    QFontMetrics fm(font);
    const int lineHeight = fm.height();
    if (p != nullptr && DrawnTextObserver()) {
        DrawnTextObserver()({text, rect->ToQRect(), format, font, m_target->size()});
    }
    if (p != nullptr) {
        // Keeps the clip, font and pen set below from reaching later drawing with the same
        // painter.
        p->save();
        if (!(format & DT_NOCLIP)) {
            p->setClipRect(rect->ToQRect(), Qt::IntersectClip);
        }
        p->setFont(font);
        p->setPen(ToQColor(m_textColour));
    }

    int height = 0;
    if (format & DT_SINGLELINE) {
        QString line = text;
        // A line break becomes one space: "a\r\nb" is shown as "a b".
        line.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        line = ElideLine(line, fm, rect->Width(), format);
        int width = fm.horizontalAdvance(line);
        int top = rect->top;
        if (format & DT_VCENTER) {
            top = rect->top + (rect->Height() - lineHeight) / 2;
        } else if (format & DT_BOTTOM) {
            top = rect->bottom - lineHeight;
        }
        if (p != nullptr) {
            // QPainter places text by its baseline, hence the ascent added to the top.
            p->drawText(QPoint(AlignedX(format, *rect, width), top + fm.ascent()), line);
        } else {
            rect->right = rect->left + width;
        }
        height = lineHeight;
    } else {
        // Lay out the lines first, then draw the ones that the rectangle shows.
        const std::vector<QString> lines = TextLines(text, font, rect->Width(), format);
        int y = rect->top;
        for (const QString& line : lines) {
            // The first line is kept even in a box too low for it. With lines of 14 in a box of
            // 30, the third would end at 42, so two remain and the height is 28.
            if ((format & DT_EDITCONTROL) && y + lineHeight > rect->bottom && y > rect->top) {
                break; // an edit control shows whole lines only
            }
            // Lines starting below the box are not drawn but still add to the height returned.
            if (p != nullptr && y < rect->bottom) {
                p->drawText(QPoint(AlignedX(format, *rect, fm.horizontalAdvance(line)), y + fm.ascent()), line);
            }
            y += lineHeight;
        }
        height = y - rect->top;
        if (calcOnly) {
            rect->bottom = rect->top + height;
        }
    }
    if (p != nullptr) {
        p->restore();
    }
    return height;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (m_target == nullptr || !m_target->rect().contains(x, y)) {
        // Outside the image, as in GDI, the result is a value that is no colour.
        return 0xFFFFFFFF;
    }
    return FromQColor(m_target->pixelColor(x, y));
}

// ---- CMemDC ----

CMemDC::CMemDC(int width, int height, COLORREF fill)
    : m_image(std::max(1, width), std::max(1, height), QImage::Format_RGB32)
{
    m_image.fill(ToQColor(fill));
    // Done here rather than through the base constructor, since m_image does not exist yet while
    // the CDC part is built. Its size is at least 1 x 1, because Painter refuses a null image.
    SetTarget(&m_image);
}

// ---- Gdiplus ----

namespace Gdiplus {

namespace {

ImageCollector* g_activeCollector = nullptr;
// Atomic because ImageDecoder's threads count here as well.
std::atomic<int> g_decodedFiles{0};

} // namespace

// m_size is declared before m_image and so initialised first, which lets it read the size before
// the image is moved away.
Image::Image(QImage image, float ratio) : m_size(image.size()), m_ratio(ratio), m_image(std::move(image))
{
    m_decoded = true;
}

Image::Image(QString path, float scale, QSize size, float ratio)
    : m_path(std::move(path)), m_scale(scale), m_size(size), m_ratio(ratio)
{}

UINT Image::GetWidth() const
{
    return m_ratio == 1.0f ? UINT(m_size.width()) : UINT(std::lround(m_size.width() / m_ratio));
}

UINT Image::GetHeight() const
{
    return m_ratio == 1.0f ? UINT(m_size.height()) : UINT(std::lround(m_size.height() / m_ratio));
}

std::shared_ptr<const Image> Image::FromFile(const QString& path)
{
    // Held weakly: an image no control shows any more is freed, and read again when next shown.
    using Key = std::pair<QString, float>;
    static std::mutex mutex;
    static std::map<Key, std::weak_ptr<const Image>> cache;
    // The scale is part of the key, so after g_DpiScale changes the same path leads to a new
    // entry, while holders of the old image keep theirs.
    const Key key{path, g_DpiScale};
    std::lock_guard lock(mutex);
    auto found = cache.find(key);
    if (found != cache.end()) {
        // An entry whose image has been freed gives null here; the file is then looked up again
        // and the entry overwritten. A failed lookup is not remembered, so the next call tries
        // again.
        if (std::shared_ptr<const Image> shared = found->second.lock()) {
            return shared;
        }
    }
    std::shared_ptr<const Image> image;
    // A size from the header is enough to create the image; its pixels wait for Decode.
    if (const SkinPictureFile file = FindSkinPicture(path, g_DpiScale); file.size.isValid()) {
        image = std::make_shared<Image>(path, g_DpiScale, file.size, file.ratio);
    } else if (SkinPicture decoded = LoadSkinPicture(path, g_DpiScale); !decoded.image.isNull()) {
        // A format that tells no size up front.
        ++g_decodedFiles;
        image =
            std::make_shared<Image>(decoded.image.convertToFormat(QImage::Format_ARGB32_Premultiplied), decoded.ratio);
    } else {
        return nullptr;
    }
    cache[key] = image;
    return image;
}

int Image::DecodedFileCount()
{
    return g_decodedFiles;
}

const QImage& Image::Qt() const
{
    if (!IsDecoded()) {
        Decode();
    }
    return m_image;
}

void Image::Decode() const
{
    std::lock_guard lock(m_decodeMutex);
    // Checked again under the lock: a thread that waited while another decoded finds the work
    // done.
    if (IsDecoded()) {
        return;
    }
    SkinPicture picture = LoadSkinPicture(m_path, m_scale);
    // On failure m_image stays null, yet the image is still marked decoded below, so a bad file is
    // not read again at every paint.
    if (!picture.image.isNull()) {
        ++g_decodedFiles;
        if (picture.image.size() != m_size) {
            // The version the header named is damaged: another one, drawn at its size.
            picture.image = picture.image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        m_image = picture.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // Has to follow the write to m_image. It pairs with the acquire in IsDecoded: whoever sees
    // true there reads the finished pixels without taking the lock.
    m_decoded.store(true, std::memory_order_release);
}

ImageDecoder::ImageDecoder(std::vector<std::shared_ptr<const Image>> images) : m_images(std::move(images))
{
    // The order must be final before the threads start, as they pick images by index. The area is
    // computed in 64 bits so that large sizes do not overflow.
    std::stable_sort(m_images.begin(), m_images.end(), [](const auto& a, const auto& b) {
        return qint64(a->GetWidth()) * a->GetHeight() > qint64(b->GetWidth()) * b->GetHeight();
    });
    const auto work = [this] {
        // The atomic increment hands each index to a single thread, so a slot can be decoded and
        // reset without a lock.
        for (size_t i = m_next++; i < m_images.size(); i = m_next++) {
            m_images[i]->Decode();
            m_images[i].reset(); // a control that lets the image go frees it
        }
    };
    // A few threads: the caller goes on with its own work meanwhile.
    const size_t threads = std::min<size_t>({m_images.size(), 3, std::max(1u, std::thread::hardware_concurrency())});
    for (size_t t = 0; t < threads; ++t) {
        m_threads.emplace_back(work);
    }
}

ImageDecoder::~ImageDecoder()
{
    // The threads use this object's members, and a std::thread destroyed while still joinable ends
    // the program.
    Wait();
}

void ImageDecoder::Wait()
{
    for (std::thread& thread : m_threads) {
        thread.join();
    }
    // Lets Wait be called again, as the destructor does after an explicit call: a thread can be
    // joined only once.
    m_threads.clear();
}

ImageCollector::ImageCollector() : m_previous(g_activeCollector)
{
    g_activeCollector = this;
}

ImageCollector::~ImageCollector()
{
    // Collectors nest, so they have to be destroyed in the reverse order of their creation, as
    // local variables are.
    g_activeCollector = m_previous;
}

ImageCollector* ImageCollector::Active()
{
    return g_activeCollector;
}

void ImageCollector::Add(const Image* image)
{
    // An image not owned by a shared_ptr gives null here and is skipped.
    std::shared_ptr<const Image> shared = image->weak_from_this().lock();
    if (shared && std::find(m_images.begin(), m_images.end(), shared) == m_images.end()) {
        m_images.push_back(std::move(shared));
    }
}

// The reference returned points into m_scaled and holds only until the next call of Scaled on this
// image, which may move or replace the entries. The list has no lock, so calls for one image must
// not overlap.
const QImage& Image::Scaled(const QRect& source, const QSize& size) const
{
    for (const ScaledCopy& copy : m_scaled) {
        if (copy.source == source && copy.size == size) {
            return copy.image;
        }
    }
    constexpr size_t kKept = 4;
    ScaledCopy copy{source, size, Qt().copy(source).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
    if (m_scaled.size() < kKept) {
        m_scaled.push_back(std::move(copy));
        return m_scaled.back().image;
    }
    // Once four copies are kept, the oldest gives way: the fifth replaces slot 0, the sixth slot
    // 1, and after slot 3 it starts over.
    ScaledCopy& slot = m_scaled[m_nextScaled];
    m_nextScaled = (m_nextScaled + 1) % kKept;
    slot = std::move(copy);
    return slot.image;
}

void Graphics::DrawImage(const Image* image, const RectF& dst, REAL sx, REAL sy, REAL sw, REAL sh, Unit)
{
    m_dc->DrawImage(image, QRectF(dst.X, dst.Y, dst.Width, dst.Height), sx, sy, sw, sh);
}

void Graphics::DrawImage(const Image* image, const RectF& dst)
{
    // Leaves the source at its defaults, whose negative width selects the whole image.
    m_dc->DrawImage(image, QRectF(dst.X, dst.Y, dst.Width, dst.Height));
}

} // namespace Gdiplus
