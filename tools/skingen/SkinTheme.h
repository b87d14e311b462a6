#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// The one visual language of every skin image: dark gunmetal surfaces, thin cool edges, an azure
// accent for hover and selection, and the program's text colours (grey, white, yellow) on top.
namespace Theme {
inline const QColor kInk{0x0b, 0x0c, 0x0f};         // deepest shade, grooves
inline const QColor kBase{0x12, 0x14, 0x18};        // window background
inline const QColor kSurface{0x1c, 0x1f, 0x25};     // controls, panels
inline const QColor kSurfaceHigh{0x27, 0x2b, 0x33}; // raised part of a control
inline const QColor kEdge{0x37, 0x3c, 0x46};        // thin borders
inline const QColor kEdgeHigh{0x52, 0x59, 0x66};    // borders of hovered plain parts
inline const QColor kText{0xb4, 0xb4, 0xb4};        // the program's normal text grey
inline const QColor kAccent{0x35, 0xa0, 0xde};      // azure, as the scroll bar's hover
inline const QColor kAccentHigh{0x7f, 0xd2, 0xff};
inline const QColor kAccentDeep{0x12, 0x3f, 0x5e};
inline const QColor kWarm{0xff, 0xb0, 0x2e};   // amber, for warnings and folders
inline const QColor kRecord{0xe5, 0x3b, 0x3b}; // recording red
inline const QColor kGreen{0x3c, 0xd6, 0x6e};
inline const QColor kOrange{0xff, 0x9a, 0x1f};
inline const QColor kRed{0xf0, 0x3e, 0x3e};
inline const QColor kPaletteGap{0x0f, 0x0f, 0x0f}; // the palette dialog ignores this colour

/// `c` with alpha `a` (0..255).
QColor Alpha(const QColor& c, int a);
/// A rounded rectangle path.
QPainterPath Rounded(const QRectF& r, qreal radius);
/// A vertical gradient brush over `r`.
QBrush Vertical(const QRectF& r, const QColor& top, const QColor& bottom);

/// The raised control surface: vertical gradient, a one-unit border, a faint top highlight.
void Plate(QPainter& p, const QRectF& r, qreal radius, bool hover);
/// The same plate when it is pressed, checked or open: deeper fill, accent border and glow.
void PlateActive(QPainter& p, const QRectF& r, qreal radius);
/// A sunken field (edit-like): dark fill, dark top edge, light bottom edge.
void Groove(QPainter& p, const QRectF& r, qreal radius);
/// Soft glow around `path`: several wide strokes of falling alpha.
void Glow(QPainter& p, const QPainterPath& path, const QColor& c, qreal width, int steps = 4);
/// A chevron (v shape) centred at `c`, pointing down (or right), size `s`.
void Chevron(QPainter& p, QPointF c, qreal s, const QColor& colour, bool right, qreal width = 1.4);
/// Text centred in `r` with a pixel size font of the sans family.
void Label(QPainter& p, const QRectF& r, const QString& text, qreal pixelSize, const QColor& c, bool bold = true,
           int flags = Qt::AlignCenter);
/// Thin horizontal accent line that fades out at both ends.
void AccentLine(QPainter& p, qreal x1, qreal x2, qreal y, const QColor& c, qreal width = 1);
} // namespace Theme
