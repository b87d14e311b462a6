/*
 * Paints the skin's buttons, fields, rows, gauges and small icons with QPainter. A painter picks
 * its colours from the state arguments and builds the picture back to front, so later shapes cover
 * the glow and the inner edges of earlier ones. Buttons and slots share the plate helpers from the
 * theme, while the gauges and icons build their own paths. Nothing is kept between calls except
 * one constant table, but pen, brush and sometimes font stay changed on the painter. Code that
 * draws after one of these functions therefore has to set its own pen and brush.
 */
#include "Art.h"
#include "SkinTheme.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>

#include <array>

using namespace Theme;

namespace Art {
namespace {
QRectF Canvas(QSizeF size)
{
    return QRectF(QPointF(0, 0), size);
}

// The corner radius is capped at a quarter of the height, so low images do not turn into pills.
// With most = 4, a height of 12 gives 3 and a height of 20 gives 4, because 5 is over the cap.
qreal Radius(QSizeF size, qreal most)
{
    return qMin(most, size.height() / 4);
}

// Builds a ring segment from Qt angles: degrees, counter-clockwise, with 0 at three o'clock. A
// negative spanDeg would sweep it clockwise.
QPainterPath Sector(QPointF centre, qreal inner, qreal outer, qreal startDeg, qreal spanDeg)
{
    QPainterPath path;
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    path.arcMoveTo(outerBox, startDeg);
    path.arcTo(outerBox, startDeg, spanDeg);
    // arcTo joins the current point to the start of the new arc with a straight line, which makes
    // the first radial edge. The inner arc has to run backwards from the end angle; closeSubpath
    // then adds the second radial edge. Sweeping it forwards would cross the outline over itself.
    path.arcTo(innerBox, startDeg + spanDeg, -spanDeg);
    path.closeSubpath();
    return path;
}
} // namespace

void Button(QPainter& p, QSizeF size, Look look)
{
    const QRectF r = Canvas(size);
    const qreal radius = Radius(size, 4);
    if (look == Look::Down) {
        PlateActive(p, r, radius);
        // The pressed plate is complete here, so the accent line below belongs to the hover look
        // alone.
        return;
    }
    Plate(p, r, radius, look == Look::Hover);
    if (look == Look::Hover) {
        AccentLine(p, r.left() + 3, r.right() - 3, r.bottom() - 1.5, Alpha(kAccentHigh, 200));
    }
}

// The arrow has fixed coordinates, x 19 to 32.5 and y 11 to 34, so the canvas must be taller than
// 34 units. Only the plate and the divider follow the size.
void WideButton(QPainter& p, QSizeF size)
{
    const QRectF r = Canvas(size);
    Plate(p, r, 5, false);
    // Pointer arrow in the left margin (the caption starts 50 units in).
    QPainterPath arrow;
    arrow.moveTo(19, 11);
    arrow.lineTo(19, 31);
    arrow.lineTo(23.5, 26.5);
    arrow.lineTo(27, 34);
    arrow.lineTo(30, 32.5);
    arrow.lineTo(26.5, 25.5);
    arrow.lineTo(32.5, 25.5);
    arrow.closeSubpath();
    // The glow goes down before the arrow, which then covers its middle and leaves a halo around
    // the outline.
    Glow(p, arrow, kAccent, 5);
    p.setPen(QPen(kAccentHigh, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Vertical(arrow.boundingRect(), QColor(0xe8, 0xf6, 0xff), kAccent));
    p.drawPath(arrow);
    p.setPen(QPen(kEdge, 1));
    // The divider at 43.5 stands between the arrow, which ends at 32.5, and the caption.
    p.drawLine(QPointF(43.5, 9), QPointF(43.5, size.height() - 9));
}

void BrowseButton(QPainter& p, QSizeF size, Look look)
{
    // Down is drawn with the hover plate, and the dots are white for both looks, so the hover and
    // pressed images are the same.
    Button(p, size, look == Look::Down ? Look::Hover : look);
    const QColor dot = look == Look::Normal ? kText : Qt::white;
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    const qreal cy = size.height() / 2 + 0.5;
    for (int i = -1; i <= 1; ++i) {
        // The three dots are 4.5 units apart around the middle: a width of 30 puts them at 10.5,
        // 15 and 19.5.
        p.drawEllipse(QPointF(size.width() / 2 + i * 4.5, cy), 1.3, 1.3);
    }
}

void RecordButton(QPainter& p, QSizeF size, bool recording)
{
    const QRectF r = Canvas(size);
    // Both states share this centre, so the dot stays in place when the image is swapped as
    // recording starts or stops.
    const QPointF dot(11, size.height() / 2);
    if (recording) {
        // A pen of width 1 covers half a unit on either side of its path. The inset of 0.5 keeps
        // the whole outline inside the canvas; without it the outer half would be cut off. The
        // other outlined shapes use the same half-unit offset.
        const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(kRecord, 1));
        p.setBrush(Vertical(body, QColor(0x52, 0x16, 0x16), QColor(0x2c, 0x0c, 0x0c)));
        p.drawPath(Rounded(body, 4));
        QPainterPath halo;
        halo.addEllipse(dot, 3.2, 3.2);
        Glow(p, halo, kRecord, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0x6a, 0x6a));
        p.drawEllipse(dot, 3.4, 3.4);
        return;
    }
    Plate(p, r, 4, false);
    p.setPen(QPen(QColor(0x6a, 0x1c, 0x1c), 1));
    p.setBrush(QColor(0xc8, 0x34, 0x34));
    p.drawEllipse(dot, 3.2, 3.2);
}

void TitleGlyph(QPainter& p, QSizeF size, bool close, bool hover)
{
    const QPointF c(size.width() / 2, size.height() / 2);
    if (hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(close ? QColor(0xd2, 0x3a, 0x3a) : kAccent);
        p.drawEllipse(c, size.width() / 2 - 0.3, size.height() / 2 - 0.3);
    }
    p.setPen(QPen(hover ? QColor(Qt::white) : kText, 1.5, Qt::SolidLine, Qt::RoundCap));
    if (close) {
        // The arms scale with the width: 20 units give d = 4, a cross of 8 by 8. The single stroke
        // in the other branch is slightly wider, 8.8 units, and lies 1.5 units below the centre.
        const qreal d = size.width() * 0.2;
        p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
        p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    } else {
        const qreal d = size.width() * 0.22;
        p.drawLine(c + QPointF(-d, 1.5), c + QPointF(d, 1.5));
    }
}

// Look::Down stands for the ticked box here, not for a pressed one. The dpi flag changes nothing
// but the corner radius.
void CheckBox(QPainter& p, QSizeF size, Look look, bool dpi)
{
    const QRectF box = Canvas(size).adjusted(1, 1, -1, -1);
    const qreal radius = dpi ? 1.5 : 2.5;
    if (look == Look::Down) {
        p.setPen(QPen(kAccentHigh, 1));
        p.setBrush(Vertical(box, kAccentHigh, kAccent));
        p.drawPath(Rounded(box.adjusted(0.5, 0.5, -0.5, -0.5), radius));
        QPainterPath tick;
        // The tick is placed by fractions of the box, so it scales with the image. A canvas of 16
        // x 16 has a box from 1 to 15, and the tick runs from (4.08, 8.28) through (7.02, 11.36)
        // to (12.2, 4.92).
        tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.74);
        tick.lineTo(box.left() + box.width() * 0.80, box.top() + box.height() * 0.28);
        p.setBrush(Qt::NoBrush);
        p.setPen(
            QPen(QColor(0x08, 0x1a, 0x26), size.width() > 12 ? 2.0 : 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        return;
    }
    p.setPen(QPen(look == Look::Hover ? kAccent : kEdgeHigh, 1));
    p.setBrush(Vertical(box, QColor(0x0d, 0x0e, 0x11), QColor(0x18, 0x1b, 0x20)));
    p.drawPath(Rounded(box.adjusted(0.5, 0.5, -0.5, -0.5), radius));
    if (look == Look::Hover) {
        // The outline pen is still set at this point; without NoPen the hover fill would get a
        // border too.
        p.setPen(Qt::NoPen);
        p.setBrush(Alpha(kAccent, 70));
        p.drawPath(Rounded(box.adjusted(3, 3, -3, -3), 1));
    }
}

void Radio(QPainter& p, QSizeF size, Look look)
{
    const QPointF c(size.width() / 2, size.height() / 2);
    // One unit stays free around the circle. A canvas of 16 gives r = 7, and the ellipse of radius
    // 6.5 with its 1-unit pen reaches exactly that far.
    const qreal r = qMin(size.width(), size.height()) / 2 - 1;
    p.setPen(QPen(look == Look::Normal ? kEdgeHigh : kAccent, 1));
    p.setBrush(
        Vertical(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), QColor(0x0d, 0x0e, 0x11), QColor(0x1a, 0x1d, 0x22)));
    p.drawEllipse(c, r - 0.5, r - 0.5);
    if (look == Look::Normal) {
        return;
    }
    // Down is the chosen state: a glowing dot. Hover gets a flat, half-transparent dot that is a
    // little smaller, so it cannot be mistaken for a choice.
    if (look == Look::Down) {
        QPainterPath dot;
        dot.addEllipse(c, r * 0.45, r * 0.45);
        Glow(p, dot, kAccent, 3);
        // The gradient's centre is moved up and to the left by 0.15 r, which makes the dot look
        // lit from that corner.
        QRadialGradient g(c - QPointF(r * 0.15, r * 0.15), r * 0.6);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, kAccent);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r * 0.48, r * 0.48);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Alpha(kAccent, 80));
        p.drawEllipse(c, r * 0.4, r * 0.4);
    }
}

void Direction(QPainter& p, QSizeF size, bool up, Look look)
{
    const QRectF r = Canvas(size);
    if (look == Look::Down) {
        PlateActive(p, r, 3);
    } else {
        Plate(p, r, 3, look == Look::Hover);
    }
    const QPointF c(size.width() / 2, size.height() / 2);
    const qreal w = 5, h = 3.2;
    QPainterPath arrow;
    // The y axis points down, so sign = -1 puts the tip at -3.2, above the centre, and the base at
    // +3.2. The same three points give both directions.
    const qreal sign = up ? -1 : 1;
    arrow.moveTo(c + QPointF(0, sign * h));
    arrow.lineTo(c + QPointF(w, -sign * h));
    arrow.lineTo(c + QPointF(-w, -sign * h));
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(look == Look::Normal ? kText : (look == Look::Down ? QColor(Qt::white) : kAccentHigh));
    p.drawPath(arrow);
}

void Combo(QPainter& p, QSizeF size, bool hover)
{
    const QRectF r = Canvas(size).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = Radius(size, 3);
    p.setPen(QPen(hover ? kAccent : kEdge, 1));
    p.setBrush(Vertical(r, hover ? QColor(0x1a, 0x25, 0x30) : QColor(0x19, 0x1b, 0x20), QColor(0x12, 0x14, 0x18)));
    p.drawPath(Rounded(r, radius));
    // Drop-down part on the right: a square of the image's height (the combo keeps its text out of it).
    const qreal part = size.height();
    // For a combo of 120 x 20 the square part starts at x = 100, the divider lies at 100.5, the
    // chevron is centred on 110, and the hover line ends at 96, short of the divider.
    const qreal x = size.width() - part;
    p.setPen(QPen(hover ? Alpha(kAccent, 140) : kEdge, 1));
    p.drawLine(QPointF(x + 0.5, 4), QPointF(x + 0.5, size.height() - 4));
    Chevron(p, QPointF(x + part / 2, size.height() / 2), size.height() * 0.38, hover ? kAccentHigh : kText, false, 1.5);
    if (hover) {
        AccentLine(p, 4, x - 4, size.height() - 1.5, Alpha(kAccent, 160));
    }
}

void PanelHeader(QPainter& p, QSizeF size, bool open)
{
    const QRectF r = Canvas(size);
    const qreal w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(open ? Vertical(r, QColor(0x1c, 0x31, 0x45), QColor(0x13, 0x1e, 0x2a))
                    : Vertical(r, QColor(0x24, 0x27, 0x2e), QColor(0x1a, 0x1c, 0x21)));
    p.drawRect(r);
    p.setPen(QPen(Alpha(Qt::white, open ? 30 : 16), 1));
    // A 1-unit line centred on 0.5 fills exactly the first row of units; centred on 0 it would
    // lose half its width. The bottom line at h - 0.5 follows the same rule.
    p.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
    p.setPen(QPen(open ? kAccent : kEdge, 1));
    p.drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
    // Marker on the left edge, inside the 10-unit text margin.
    p.setPen(Qt::NoPen);
    p.setBrush(open ? kAccentHigh : kEdgeHigh);
    // The open marker takes the full height, the closed one leaves 7 units above and below. At h =
    // 24 it runs from 7 to 17; a height of 14 or less would leave nothing of it.
    p.drawRect(QRectF(0, open ? 0 : 7, 3, open ? h : h - 14));
    if (open) {
        QLinearGradient g(QPointF(0, 0), QPointF(w * 0.6, 0));
        g.setColorAt(0, Alpha(kAccent, 70));
        g.setColorAt(1, Alpha(kAccent, 0));
        p.setBrush(g);
        // The wash starts to the right of the 3-unit marker and stops one unit above the bottom,
        // so it tints neither the marker nor the accent line. Its colour has faded to nothing at
        // 0.6 w, before the rectangle ends, so no edge shows.
        p.drawRect(QRectF(3, 0, w * 0.6, h - 1));
    }
    Chevron(p, QPointF(w - 14, h / 2), 8, open ? kAccentHigh : kText, !open, 1.6);
}

void SectionTitle(QPainter& p, QSizeF size, bool checked)
{
    const qreal w = size.width(), h = size.height();
    QLinearGradient g(QPointF(0, 0), QPointF(w, 0));
    g.setColorAt(0, Alpha(kAccent, checked ? 90 : 46));
    // Beyond the last stop a gradient keeps that stop's colour, here fully transparent, so the
    // right 30 percent of the band stays unpainted although the rectangle spans the full width.
    g.setColorAt(0.7, Alpha(kAccent, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(0, 2, w, h - 4));
    p.setBrush(checked ? kAccentHigh : kAccent);
    p.drawRect(QRectF(0, 4, 3, h - 8));
    AccentLine(p, 0, w, h - 0.5, Alpha(kAccent, checked ? 200 : 120));
}

void MenuRow(QPainter& p, QSizeF size, bool hot, bool sub)
{
    const qreal w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    if (hot) {
        QLinearGradient g(QPointF(0, 0), QPointF(w, 0));
        g.setColorAt(0, QColor(0x1d, 0x55, 0x7c));
        g.setColorAt(1, QColor(0x17, 0x2a, 0x3a));
        p.setBrush(g);
        // Both kinds of row fill the whole canvas with square corners, so stacked rows leave no
        // gap between them.
        p.drawRect(QRectF(0, 0, w, h));
        p.setBrush(kAccentHigh);
        p.drawRect(QRectF(0, 0, 2, h));
    } else {
        p.setBrush(QColor(0x1a, 0x1c, 0x21));
        p.drawRect(QRectF(0, 0, w, h));
        p.setPen(QPen(QColor(0x26, 0x29, 0x30), 1));
        p.drawLine(QPointF(4, h - 0.5), QPointF(w - 4, h - 0.5));
    }
    if (sub) {
        QPainterPath tri;
        // The triangle is 5 units wide around w - 12, with its tip at w - 9.5. It is drawn after
        // the row, which would otherwise cover it.
        const qreal x = w - 12, y = h / 2;
        tri.moveTo(x - 2.5, y - 4);
        tri.lineTo(x + 2.5, y);
        tri.lineTo(x - 2.5, y + 4);
        tri.closeSubpath();
        // The plain row leaves the separator pen set, so it has to be cleared before the triangle
        // is filled.
        p.setPen(Qt::NoPen);
        p.setBrush(hot ? QColor(Qt::white) : kText);
        p.drawPath(tri);
    }
}

void ProfileSlot(QPainter& p, QSizeF size, bool hover, bool selected)
{
    const QRectF r = Canvas(size);
    if (!selected) {
        Plate(p, r, 3, hover);
        return;
    }
    PlateActive(p, r, 3);
    p.setPen(Qt::NoPen);
    // A selected slot keeps the same plate under the pointer; hover shows only in this bar turning
    // white. The bar leaves 5 units above and below, so the slot must be taller than 10.
    p.setBrush(hover ? QColor(Qt::white) : kAccentHigh);
    p.drawRoundedRect(QRectF(4, 5, 3, size.height() - 10), 1, 1);
}

void SliderTrack(QPainter& p, QSizeF size)
{
    const QRectF r = Canvas(size);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(0x16, 0x3a, 0x52));
    g.setColorAt(1, kAccent);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, size.height() / 2, size.height() / 2);
    p.setBrush(Alpha(Qt::white, 40));
    p.drawRect(QRectF(1, 0, size.width() - 2, size.height() / 3));
}

void SliderThumb(QPainter& p, QSizeF size)
{
    const QPointF c(size.width() / 2, size.height() / 2);
    // The radius comes from the width alone, so the canvas has to be at least as high as it is
    // wide, or the disc is cut off. From back to front come a soft halo, the body 1.2 units
    // smaller, and the centre dot.
    const qreal r = size.width() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(Alpha(kAccent, 90));
    p.drawEllipse(c, r, r);
    QRadialGradient g(c - QPointF(1.2, 1.2), r);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.55, QColor(0xd7, 0xee, 0xfb));
    g.setColorAt(1, kAccent);
    p.setBrush(g);
    p.drawEllipse(c, r - 1.2, r - 1.2);
    p.setBrush(kAccent);
    p.drawEllipse(c, 1.6, 1.6);
}

void ColourRing(QPainter& p, QSizeF size, bool selected)
{
    const QRectF r = Canvas(size);
    const QRectF hole = r.adjusted(3, 3, -3, -3);
    QPainterPath ring;
    ring.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    ring.addRect(hole);
    // With the odd-even rule the area inside both rectangles counts as outside, so the middle
    // stays transparent and only a frame 3 units wide is painted. A ring of 40 x 20 leaves a hole
    // of 34 x 14.
    ring.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(selected ? Vertical(r, kAccentHigh, kAccent) : Vertical(r, kSurfaceHigh, kSurface));
    p.drawPath(ring);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(selected ? QColor(Qt::white) : kEdgeHigh, 1));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(selected ? QColor(0x0a, 0x1c, 0x28) : kInk, 1));
    // The inner line is moved half a unit outwards, so its full width lies on the frame and takes
    // nothing from the hole.
    p.drawRect(hole.adjusted(-0.5, -0.5, 0.5, 0.5));
}

void DpiValue(QPainter& p, QSizeF size)
{
    const QRectF r = Canvas(size).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kEdge, 1));
    p.setBrush(Vertical(r, QColor(0x10, 0x12, 0x15), QColor(0x18, 0x1a, 0x1f)));
    p.drawRoundedRect(r, 2, 2);
}

void DpiBar(QPainter& p, QSizeF size, bool fill)
{
    const QRectF r = Canvas(size);
    p.setPen(Qt::NoPen);
    if (!fill) {
        p.setBrush(QColor(0x2a, 0x2e, 0x35));
        p.drawRoundedRect(r, 3, 3);
        p.setBrush(QColor(0x0b, 0x0c, 0x0f));
        // The smaller dark shape over the lighter one leaves a rim 1 unit wide, so no outline pen
        // is needed.
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2.5, 2.5);
        return;
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kAccentHigh);
    g.setColorAt(0.5, kAccent);
    g.setColorAt(1, QColor(0x17, 0x5a, 0x88));
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    p.setBrush(Alpha(Qt::white, 70));
    p.drawRect(QRectF(2, 3, 1, size.height() - 6));
}

void ProgressBar(QPainter& p, QSizeF size, bool fill)
{
    const QRectF r = Canvas(size);
    p.setPen(Qt::NoPen);
    if (!fill) {
        p.setBrush(QColor(0x0b, 0x0c, 0x0f));
        p.drawRect(r);
        p.setBrush(QColor(0x22, 0x25, 0x2b));
        p.drawRect(QRectF(0, size.height() - 1, size.width(), 1));
        return;
    }
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(0x17, 0x5a, 0x88));
    g.setColorAt(0.7, kAccent);
    g.setColorAt(1, kAccentHigh);
    p.setBrush(g);
    p.drawRect(r);
    p.setBrush(Alpha(Qt::white, 60));
    p.drawRect(QRectF(0, 0, size.width(), 1));
}

void RateQuadrant(QPainter& p, QSizeF size, int quadrant, int rate, bool down)
{
    // The four images tile a 2 x 2 grid; each holds a quarter of a ring around the grid's centre.
    const qreal w = size.width(), h = size.height();
    // Quadrants count row by row: 0 top left, 1 top right, 2 bottom left. Any other value is drawn
    // as bottom right.
    const bool left = quadrant == 0 || quadrant == 2;
    const bool top = quadrant == 0 || quadrant == 1;
    // The ring's centre is the corner of this image that touches the other three. For the top left
    // image that is its bottom right corner (w, h), and its segment starts at 90 degrees.
    const QPointF centre(left ? w : 0, top ? h : 0);
    const qreal start = top ? (left ? 90 : 0) : (left ? 180 : 270);
    const qreal inner = 47, outer = 67;
    // Leaving out 3 degrees at both ends keeps a gap of 6 degrees between neighbouring segments: 3
    // + 84 + 3 = 90. The top left one runs from 93 to 177 degrees.
    const QPainterPath seg = Sector(centre, inner, outer, start + 3, 84);
    // Faint outer tick ring.
    p.setPen(QPen(Alpha(kEdgeHigh, 120), 1));
    p.setBrush(Qt::NoBrush);
    const qreal tick = outer + 3;
    // drawArc counts in sixteenths of a degree, unlike the path functions used for the segment: 93
    // degrees become 1488 and the span becomes 1344.
    p.drawArc(QRectF(centre.x() - tick, centre.y() - tick, 2 * tick, 2 * tick), int((start + 3) * 16), 84 * 16);
    if (down) {
        Glow(p, seg, kAccent, 6);
        QRadialGradient g(centre, outer);
        // The gradient is measured from the ring's centre, so the band begins at 47 / 67, about
        // 0.7. A first stop at 0 would spend most of the colour change inside the empty middle.
        g.setColorAt(inner / outer, QColor(0x1b, 0x5f, 0x8c));
        g.setColorAt(1, kAccent);
        p.setPen(QPen(kAccentHigh, 1));
        p.setBrush(g);
    } else {
        p.setPen(QPen(kEdge, 1));
        p.setBrush(Vertical(QRectF(0, 0, w, h), kSurfaceHigh, kSurface));
    }
    p.drawPath(seg);
    const qreal mid = qDegreesToRadians(start + 45);
    const qreal rl = (inner + outer) / 2;
    // The label sits halfway through the band, at radius 57. The sine is subtracted because Qt
    // angles turn counter-clockwise while y grows downwards. At 135 degrees this gives about (w -
    // 40.3, h - 40.3).
    const QPointF at(centre.x() + rl * qCos(mid), centre.y() - rl * qSin(mid));
    Label(p, QRectF(at.x() - 20, at.y() - 8, 40, 16), QString::number(rate), 10, down ? QColor(Qt::white) : kText);
}

// Draws a half-round dial at fixed coordinates and ignores the size, so the canvas has to match
// them. Position runs from 0 to 8: 0 lights no segment, and the hub shows position + 2, so 3 reads
// as 5 min and 8 as 10 min.
void PowerDial(QPainter& p, QSizeF, int position)
{
    // Nine points bound eight segments, from left to right over the top. They all lie less than 68
    // units from the centre, so the disc trims nothing and the dial's outer edge consists of the
    // straight lines between these points. Moving a point changes the two segments that share it.
    static const std::array<QPointF, 9> kVertex = {QPointF(3, 71),   QPointF(7, 51),   QPointF(17, 32),
                                                   QPointF(40, 13),  QPointF(70, 5),   QPointF(100, 14),
                                                   QPointF(121, 31), QPointF(131, 51), QPointF(134, 71)};
    const QPointF centre(70, 71);
    QPainterPath disc;
    disc.addEllipse(centre, 68, 68);
    QPainterPath hub;
    hub.addEllipse(centre, 24, 24);
    const QPainterPath band = disc.subtracted(hub);
    // Segment k lies between points k - 1 and k, so the loop has to start at 1. The segment at the
    // position glows, those before it are dimmed blue, and those after it keep the surface colour.
    for (int k = 1; k <= 8; ++k) {
        QPainterPath tri;
        tri.moveTo(centre);
        tri.lineTo(kVertex[k - 1]);
        tri.lineTo(kVertex[k]);
        tri.closeSubpath();
        const QPainterPath piece = tri.intersected(band);
        if (k == position) {
            Glow(p, piece, kAccent, 6);
            p.setBrush(Vertical(piece.boundingRect(), kAccentHigh, kAccent));
        } else if (k < position) {
            p.setBrush(QColor(0x1a, 0x4a, 0x6a));
        } else {
            p.setBrush(kSurfaceHigh);
        }
        p.setPen(QPen(kBase, 1.5));
        p.drawPath(piece);
    }
    p.setPen(QPen(kEdge, 1));
    p.setBrush(Vertical(QRectF(46, 47, 48, 24), kSurfaceHigh, kSurface));
    // Angles 0 to 180 give the upper half of the circle. Its radius of 20 leaves a gap of 4 units
    // to the segments, which are cut off at 24.
    p.drawPie(QRectF(centre.x() - 20, centre.y() - 20, 40, 40), 0, 180 * 16);
    Label(p, QRectF(50, 52, 40, 16), QString::number(position + 2), 12, Qt::white);
    Label(p, QRectF(50, 64, 40, 8), QStringLiteral("min"), 6, kText, false);
}

// Draws at fixed coordinates and ignores the size. Looks 0 to 2 are whole batteries with a dark
// inside, while look 3 holds only the outline and the bolt and leaves the rest transparent so that
// it can lie over another image.
void Battery(QPainter& p, QSizeF, int look)
{
    const QRectF body(3.5, 6.5, 23, 53);
    const QColor outline(0x5c, 0x63, 0x70);
    // Leaves NoPen and the outline colour as the brush behind, so whatever is drawn after it must
    // set both again.
    auto drawOutline = [&] {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(outline, 2));
        p.drawRoundedRect(body, 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(outline);
        p.drawRoundedRect(QRectF(10, 1.5, 10, 4.5), 1.5, 1.5);
    };
    const QRectF cells(6.5, 8.5, 17, 48.5);
    if (look == 3) {
        // Overlay for charging: the outline again (the charging fill is drawn without the empty
        // battery under it) and the bolt.
        drawOutline();
        QPainterPath bolt;
        bolt.moveTo(17.5, 17);
        bolt.lineTo(9, 35);
        bolt.lineTo(14.5, 35);
        bolt.lineTo(12, 50);
        bolt.lineTo(21.5, 30);
        bolt.lineTo(16, 30);
        bolt.closeSubpath();
        Glow(p, bolt, QColor(0xff, 0xe0, 0x40), 4);
        p.setPen(QPen(QColor(0x3a, 0x2a, 0x00), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Vertical(bolt.boundingRect(), QColor(0xff, 0xfb, 0xe0), QColor(0xff, 0xcc, 0x1a)));
        p.drawPath(bolt);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0d, 0x0f, 0x12));
    p.drawRect(QRectF(4.5, 7.5, 21, 51));
    if (look == 1 || look == 2) {
        // The gradient spans the full height of the cells and not a charge level: the full look is
        // green at the top and red at the bottom.
        QLinearGradient g(cells.topLeft(), cells.bottomLeft());
        if (look == 1) {
            g.setColorAt(0, QColor(0x5c, 0xf0, 0x8a));
            g.setColorAt(0.55, kGreen);
            g.setColorAt(0.78, kOrange);
            g.setColorAt(1, kRed);
        } else {
            g.setColorAt(0, kAccentHigh);
            g.setColorAt(1, QColor(0x17, 0x5a, 0x88));
        }
        p.setBrush(g);
        p.drawRect(cells);
    }
    // Cell notches every five units.
    p.setBrush(QColor(0x0d, 0x0f, 0x12));
    for (int i = 1; i < 10; ++i) {
        // The 48.5 units of height make ten cells of 4.85, so nine notches are enough. The first
        // one from the bottom is centred on 57 - 4.85 = 52.15. They have the colour of the dark
        // inside and so show only where a fill lies under them.
        p.drawRect(QRectF(cells.left(), cells.bottom() - i * 4.85 - 0.5, cells.width(), 1));
    }
    // The outline comes last so that it covers the edges of the dark inside and of the fill.
    drawOutline();
}

void LegendDot(QPainter& p, QSizeF size, const QColor& c)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Alpha(c, 70));
    // The radii are fixed and only the centre follows the size, so the canvas needs at least 8
    // units each way for the halo.
    p.drawEllipse(centre, 4, 4);
    QRadialGradient g(centre - QPointF(0.8, 0.8), 3.2);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c);
    p.setBrush(g);
    p.drawEllipse(centre, 3, 3);
}

void Folder(QPainter& p, QSizeF size, bool open)
{
    // The folder has fixed coordinates up to x = 15.5 and y = 13.5, so with its outline it needs a
    // canvas of at least 16 x 14. The half-unit positions let the 1-unit outline fill whole units.
    Q_UNUSED(size);
    const QColor line(0x5a, 0x3a, 0x00);
    p.setPen(QPen(line, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setBrush(QColor(0xd8, 0x8c, 0x10));
    p.drawPath(back);
    QPainterPath front;
    if (open) {
        // The open front leans: its top edge is moved right against the bottom edge, which
        // uncovers part of the back on the left. The closed front stands straight and leaves only
        // the strip above y = 6.5 visible.
        front.moveTo(3.5, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13, 13.5);
        front.lineTo(1.5, 13.5);
    } else {
        front.moveTo(1.5, 6.5);
        front.lineTo(14.5, 6.5);
        front.lineTo(14.5, 13.5);
        front.lineTo(1.5, 13.5);
    }
    front.closeSubpath();
    p.setBrush(Vertical(front.boundingRect(), QColor(0xff, 0xd2, 0x5a), kWarm));
    p.drawPath(front);
}

void StepIcon(QPainter& p, QSizeF size, int kind)
{
    const QPointF c(size.width() / 2, size.height() / 2);
    if (kind == 0) {
        p.setPen(QPen(QColor(0x0e, 0x3c, 0x5c), 1.2));
        p.setBrush(QColor(0xf2, 0xf8, 0xff));
        p.drawEllipse(c, 5.6, 5.6);
        p.setPen(QPen(QColor(0x0e, 0x3c, 0x5c), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(0, -3.6));
        p.drawLine(c, c + QPointF(2.6, 1.2));
        return;
    }
    if (kind == 3) {
        // Move: a cross of four arrow heads.
        p.setPen(QPen(QColor(0x0e, 0x3c, 0x5c), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0x35, 0xa0, 0xde));
        QPainterPath cross;
        for (int quarter = 0; quarter < 4; ++quarter) {
            QTransform turn;
            turn.translate(c.x(), c.y());
            // QTransform applies the last call first, so the head is turned around the origin and
            // then moved to the centre. In the other order it would swing around the canvas
            // corner.
            turn.rotate(90.0 * quarter);
            QPainterPath head;
            head.moveTo(0, -6.5);
            head.lineTo(3.2, -3.3);
            head.lineTo(1.2, -3.3);
            head.lineTo(1.2, -1.2);
            head.lineTo(-1.2, -1.2);
            head.lineTo(-1.2, -3.3);
            head.lineTo(-3.2, -3.3);
            head.closeSubpath();
            cross = cross.united(turn.map(head));
        }
        QPainterPath hub;
        // The four stems stop 1.2 units from the centre and leave a square of 2.4 x 2.4 open,
        // which this fills. Uniting the parts before drawing gives one outline without lines
        // across the middle.
        hub.addRect(QRectF(c.x() - 1.2, c.y() - 1.2, 2.4, 2.4));
        p.drawPath(cross.united(hub).simplified());
        return;
    }
    // Press: arrow down onto a key edge; release: arrow up from it.
    const bool press = kind == 1;
    const QColor fill = press ? QColor(0x1f, 0x9d, 0x52) : QColor(0xe0, 0x72, 0x12);
    const QColor line = press ? QColor(0x0a, 0x3d, 0x1f) : QColor(0x5a, 0x2a, 0x00);
    QPainterPath arrow;
    const qreal s = press ? 1 : -1;
    // y0 is the arrow's tail and s its direction. Press starts at 1.5, widens at 5.5 and ends in a
    // tip at 10; release starts at 10.5, widens at 6.5 and ends at 2.
    const qreal y0 = press ? 1.5 : 10.5;
    arrow.moveTo(c.x() - 2, y0);
    arrow.lineTo(c.x() + 2, y0);
    arrow.lineTo(c.x() + 2, y0 + s * 4);
    arrow.lineTo(c.x() + 5, y0 + s * 4);
    arrow.lineTo(c.x(), y0 + s * 8.5);
    arrow.lineTo(c.x() - 5, y0 + s * 4);
    arrow.lineTo(c.x() - 2, y0 + s * 4);
    arrow.closeSubpath();
    p.setPen(QPen(line, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    p.drawRect(QRectF(2, press ? 11.5 : 0.5, size.width() - 4, 2));
}

void Logo(QPainter& p, QSizeF size)
{
    QPainterPath mark;
    mark.addEllipse(QPointF(25, size.height() / 2), 15, 15);
    Glow(p, mark, kAccent, 5);
    p.setPen(QPen(kAccentHigh, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(QPen(kAccentHigh, 2.4, Qt::SolidLine, Qt::RoundCap));
    // This stroke has fixed coordinates while the ring follows the height, so a new height moves
    // the two apart. At a height of 50 the ring is centred on (25, 25) and crosses the stroke at
    // about 35.6.
    p.drawLine(QPointF(30, 30), QPointF(37, 37));
    QFont font(QStringLiteral("DejaVu Sans"));
    // The pixel size is scaled by the painter like other lengths, so the text is 24 design units
    // high at every scale. A point size would also depend on the resolution of the image.
    font.setPixelSize(24);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(font);
    p.setPen(QColor(0xe6, 0xea, 0xf0));
    p.drawText(QRectF(50, 0, size.width() - 50, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("QUELLIX"));
}

void DeviceTag(QPainter& p, QSizeF size)
{
    const QRectF r = Canvas(size).adjusted(1, 3, -1, -3);
    p.setPen(QPen(kEdgeHigh, 1));
    p.setBrush(kSurface);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    for (int i = 0; i < 3; ++i) {
        const qreal bh = 3 + 2.5 * i;
        p.drawRect(QRectF(9 + 4.5 * i, r.bottom() - 3 - bh, 3, bh));
    }
}
} // namespace Art
