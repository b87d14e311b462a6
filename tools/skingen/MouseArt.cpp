/*
 * Paints the mouse picture, its number marks and the connection icons as vector shapes. The path
 * helpers build the outline, the main button area and the small pill buttons, and MousePicture
 * stacks them from back to front: shadow, shell, shading, optional perforation, buttons, wheel,
 * lights and rim. Later layers cover earlier ones, so the order of the steps is part of the
 * picture. The badge, mark and icon painters stand apart from it and share only the colours and
 * drawing helpers.
 */
#include "Art.h"
#include "SkinTheme.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QVector>
#include <QtMath>

using namespace Theme;

namespace Art {
namespace {
// The mouse picture's layout, in its own 215 x 398 units. The button places agree with the
// main window's number marks (their top-left points minus the picture origin 457, 171, plus
// half of the 20-unit mark).
constexpr qreal kAxis = 117;

// Each segment runs from pts[i] to the next point, with control points one sixth of the
// neighbouring chord away, so adjoining segments meet with the same tangent. The list must not be
// empty, because the path starts at pts.first().
QPainterPath Spline(const QVector<QPointF>& pts, bool closed)
{
    // Catmull-Rom through the points, as cubic segments.
    QPainterPath path(pts.first());
    const int n = pts.size();
    const int segments = closed ? n : n - 1;
    // Indices wrap modulo n: with 22 points, segment 0 takes point 21 as its predecessor and
    // segment 21 ends on point 0.
    for (int i = 0; i < segments; ++i) {
        const QPointF p0 = pts[(i - 1 + n) % n];
        const QPointF p1 = pts[i];
        const QPointF p2 = pts[(i + 1) % n];
        const QPointF p3 = pts[(i + 2) % n];
        // An open curve has no neighbour beyond its ends. The end point itself stands in there,
        // since the wrapped index would pull the tangent towards the opposite end.
        const QPointF c1 = p1 + (p2 - (closed || i > 0 ? p0 : p1)) / 6;
        const QPointF c2 = p2 - ((closed || i + 2 < n ? p3 : p2) - p1) / 6;
        path.cubicTo(c1, c2, p2);
    }
    // The last cubic already returns to the start; closing makes a stroke join there instead of
    // ending in two caps.
    if (closed) {
        path.closeSubpath();
    }
    return path;
}

// The same outline serves the shadow, shell, palm inset, main buttons, flank lights and rim, so
// moving one point shifts all of them together.
QPainterPath Body()
{
    // Clockwise from the front tip; the left (thumb) side flares a little under the side buttons.
    const QVector<QPointF> pts = {{117, 13},  {160, 19},  {188, 42},  {200, 88},  {205, 140}, {203, 196},
                                  {207, 252}, {206, 304}, {196, 348}, {174, 379}, {146, 394}, {117, 397},
                                  {88, 394},  {60, 379},  {38, 348},  {29, 304},  {29, 250},  {25, 196},
                                  {23, 140},  {31, 88},   {46, 42},   {74, 19}};
    return Spline(pts, true);
}

// Cuts the area above a seam curve out of the body. The cutting shape is wider than the body, so
// the outer edge of the result is the body's own outline.
QPainterPath ButtonArea()
{
    // The two main buttons: everything of the body in front of the seam.
    QPainterPath seam;
    seam.moveTo(0, 0);
    seam.lineTo(215, 0);
    seam.lineTo(215, 166);
    // MousePicture strokes this seam with the same control points but ends it at x 26 and 206
    // rather than 0 and 215; change both together.
    seam.cubicTo(170, 150, 150, 146, kAxis, 146);
    seam.cubicTo(84, 146, 64, 150, 0, 166);
    seam.closeSubpath();
    return Body().intersected(seam);
}

// Builds the pill around the origin so that it turns about its own centre. A corner radius of half
// the width gives round ends as long as h is at least w.
QPainterPath Pill(QPointF centre, qreal w, qreal h, qreal angle)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(-w / 2, -h / 2, w, h), w / 2, w / 2);
    QTransform t;
    // QTransform applies the later call to the points first: they are rotated, then moved.
    // Swapping the two calls would swing the pill around the picture's origin. Positive angles
    // turn clockwise on screen.
    t.translate(centre.x(), centre.y());
    t.rotate(angle);
    return t.map(path);
}

void SmallButton(QPainter& p, const QPainterPath& shape)
{
    p.setPen(QPen(QColor(0x07, 0x08, 0x0a), 1.2));
    p.setBrush(Vertical(shape.boundingRect(), QColor(0x3a, 0x3f, 0x49), QColor(0x22, 0x25, 0x2b)));
    p.drawPath(shape);
    p.setPen(QPen(Alpha(Qt::white, 40), 0.8));
    p.setBrush(Qt::NoBrush);
    // Intersecting the shape with a copy 0.6 lower keeps the highlight inside the dark outline and
    // drops it slightly below the top edge.
    p.drawPath(shape.translated(0, 0.6).intersected(shape));
}
} // namespace

// All coordinates are fixed picture units and size is ignored, so the painter must already be
// scaled to a 215 x 398 canvas. With variant set, the palm is perforated and the rear and flank
// lights turn violet; the wheel and palm mark keep the accent.
void MousePicture(QPainter& p, QSizeF size, bool variant)
{
    Q_UNUSED(size);
    const QPainterPath body = Body();
    // Shadow under the body.
    for (int i = 6; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(Alpha(Qt::black, 22));
        // The copies sit from 9 down to 1.5 units lower. Their faint layers add up where they
        // overlap, so the shadow is darkest next to the body and fades outward.
        p.drawPath(body.translated(0, 1.5 * i));
    }
    // Shell: graphite with light from the top left.
    QRadialGradient shell(QPointF(88, 150), 260);
    shell.setColorAt(0, QColor(0x3a, 0x3f, 0x48));
    shell.setColorAt(0.55, QColor(0x22, 0x25, 0x2b));
    shell.setColorAt(1, QColor(0x13, 0x15, 0x19));
    p.setPen(Qt::NoPen);
    p.setBrush(shell);
    p.drawPath(body);

    // Side shading: light falls from the left.
    QLinearGradient side(QPointF(20, 0), QPointF(210, 0));
    side.setColorAt(0, Alpha(Qt::white, 22));
    // Between the stops at 0.35 and 0.75, x 86.5 to 162.5, both colours are fully transparent, so
    // the middle of the shell keeps its own shade.
    side.setColorAt(0.35, Alpha(Qt::white, 0));
    side.setColorAt(0.75, Alpha(Qt::black, 0));
    side.setColorAt(1, Alpha(Qt::black, 90));
    p.setBrush(side);
    p.drawPath(body);

    if (variant) {
        // Perforated palm rest: a hexagon pattern clipped to the rear of the shell.
        p.save();
        // The palm part of the shell, one rim narrower than the shell.
        QTransform inset;
        // Points go through these steps in reverse: to the origin, shrunk, and back. The shell
        // thus shrinks about (117, 300); an edge at x 205 lands at 117 + 88 * 0.84 = 190.9.
        inset.translate(kAxis, 300);
        inset.scale(0.84, 0.88);
        inset.translate(-kAxis, -300);
        QPainterPath rear;
        rear.addRect(QRectF(0, 214, 215, 184));
        QPainterPath palm = inset.map(body).intersected(rear);
        QPainterPath logoDisc;
        // Radius 19 leaves a plain disc around the mark drawn later, whose ring has radius 11 and
        // whose handle reaches about 12.7 from the centre.
        logoDisc.addEllipse(QPointF(kAxis, 296), 19, 19);
        palm = palm.subtracted(logoDisc);
        // The clip trims holes at the palm's edge. It would also cut every later layer, so save()
        // and restore() must enclose it.
        p.setClipPath(palm);
        p.setPen(QPen(Alpha(Qt::black, 180), 0.8));
        p.setBrush(QColor(0x0c, 0x0d, 0x10));
        for (int row = 0; row < 18; ++row) {
            for (int col = 0; col < 16; ++col) {
                // Odd rows move half a step sideways, giving a honeycomb: row 0 starts at x 40,
                // row 1 at 45.2. The grid is larger than the palm and relies on the clip.
                const QPointF c(40 + col * 10.4 + (row % 2) * 5.2, 226 + row * 9);
                QPainterPath hex;
                for (int k = 0; k < 6; ++k) {
                    // Corners start at 30 degrees and step by 60, so each hole stands on a point.
                    const QPointF v =
                        c + QPointF(3.4 * qCos(M_PI / 3 * k + M_PI / 6), 3.4 * qSin(M_PI / 3 * k + M_PI / 6));
                    k == 0 ? hex.moveTo(v) : hex.lineTo(v);
                }
                hex.closeSubpath();
                p.drawPath(hex);
            }
        }
        p.restore();
    }

    // Main buttons, a shade lighter, split on the axis.
    const QPainterPath buttons = ButtonArea();
    QLinearGradient top(QPointF(0, 14), QPointF(0, 160));
    top.setColorAt(0, QColor(0x40, 0x45, 0x4f));
    top.setColorAt(1, QColor(0x26, 0x29, 0x30));
    // The pen is still NoPen here with or without the perforation, because restore() brings back
    // the state saved before it.
    p.setBrush(top);
    p.drawPath(buttons);
    // Soft sheen on the front of both buttons.
    QRadialGradient sheen(QPointF(80, 58), 60);
    sheen.setColorAt(0, Alpha(Qt::white, 34));
    sheen.setColorAt(1, Alpha(Qt::white, 0));
    p.setBrush(sheen);
    p.drawPath(buttons);
    QRadialGradient sheenRight(QPointF(158, 58), 50);
    sheenRight.setColorAt(0, Alpha(Qt::white, 18));
    sheenRight.setColorAt(1, Alpha(Qt::white, 0));
    p.setBrush(sheenRight);
    p.drawPath(buttons);
    p.setPen(QPen(QColor(0x07, 0x08, 0x0a), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(kAxis, 14), QPointF(kAxis, 78));
    // The gap in the split line is the wheel well, y 78 to 146; this short piece ties its lower
    // edge to the seam.
    p.drawLine(QPointF(kAxis, 144), QPointF(kAxis, 147));
    QPainterPath seam;
    seam.moveTo(26, 166);
    seam.cubicTo(64, 150, 84, 146, kAxis, 146);
    seam.cubicTo(150, 146, 170, 150, 206, 166);
    p.setPen(QPen(QColor(0x07, 0x08, 0x0a), 1.6));
    p.drawPath(seam);
    p.setPen(QPen(Alpha(Qt::white, 26), 1));
    // A pale copy just below the dark seam makes it look like a groove.
    p.drawPath(seam.translated(0, 1.6));

    // Wheel well and wheel (lit).
    const QRectF well(kAxis - 15, 78, 30, 68);
    p.setPen(QPen(QColor(0x05, 0x06, 0x07), 1));
    p.setBrush(QColor(0x0a, 0x0b, 0x0d));
    p.drawRoundedRect(well, 12, 12);
    const QRectF wheel(kAxis - 8.5, 84, 17, 56);
    QPainterPath wheelPath;
    wheelPath.addRoundedRect(wheel, 8, 8);
    // The glow comes before the tyre so that the opaque fill covers whatever falls inside the
    // wheel.
    Glow(p, wheelPath, kAccent, 7);
    QLinearGradient tyre(wheel.topLeft(), wheel.topRight());
    tyre.setColorAt(0, QColor(0x1d, 0x20, 0x25));
    tyre.setColorAt(0.5, QColor(0x4a, 0x50, 0x5a));
    tyre.setColorAt(1, QColor(0x1d, 0x20, 0x25));
    p.setPen(QPen(kAccent, 1.2));
    p.setBrush(tyre);
    p.drawPath(wheelPath);
    p.setPen(QPen(Alpha(Qt::black, 150), 1));
    // Eleven ribs, from y 90 to 135; the next step, 139.5, is past the limit.
    for (qreal y = 90; y < 136; y += 4.5) {
        p.drawLine(QPointF(wheel.left() + 3, y), QPointF(wheel.right() - 3, y));
    }

    // Two buttons behind the wheel (numbers 6 and 7).
    SmallButton(p, Pill(QPointF(kAxis, 160), 13, 20, 0));
    SmallButton(p, Pill(QPointF(kAxis, 190), 13, 20, 0));
    // Front button on the left main button (number 8).
    SmallButton(p, Pill(QPointF(48, 70), 11, 30, 14));
    // Side buttons on the thumb side (numbers 9, 4, 5).
    SmallButton(p, Pill(QPointF(22, 133), 11, 26, 4));
    SmallButton(p, Pill(QPointF(25, 189), 12, 34, 2));
    SmallButton(p, Pill(QPointF(32, 239), 12, 34, -6));

    // Light strip along the rear and the glowing mark on the palm.
    QPainterPath strip;
    strip.moveTo(46, 356);
    strip.cubicTo(70, 386, 164, 386, 188, 356);
    Glow(p, strip, variant ? QColor(0xb0, 0x5c, 0xff) : kAccent, 9);
    p.setPen(QPen(variant ? QColor(0xd9, 0xb8, 0xff) : kAccentHigh, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(strip);
    QPainterPath mark;
    mark.addEllipse(QPointF(kAxis, 296), 11, 11);
    Glow(p, mark, kAccent, 6);
    p.setPen(QPen(kAccentHigh, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(QPen(kAccentHigh, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kAxis + 4, 300), QPointF(kAxis + 9, 305));

    // Light strips along both flanks, fading out at their ends.
    {
        p.save();
        QPainterPath band;
        band.addRect(QRectF(0, 236, 215, 124));
        p.setClipPath(band);
        // Within this block the name means the light's colour and hides the path called strip
        // above.
        const QColor strip = variant ? QColor(0xb0, 0x5c, 0xff) : kAccent;
        // Runs from wide to narrow: faint strokes 7.4, 5.9, 4.4 and 2.9 units wide build a halo,
        // then the bright 1.4 core (i == 0) goes on top. The gradient spans the clip's height, so
        // the light peaks at y 298 and vanishes at both cut edges.
        for (int i = 4; i >= 0; --i) {
            QLinearGradient fade(QPointF(0, 236), QPointF(0, 360));
            const int a = i == 0 ? 235 : 40;
            fade.setColorAt(0, Alpha(strip, 0));
            fade.setColorAt(0.5, Alpha(i == 0 ? strip.lighter(140) : strip, a));
            fade.setColorAt(1, Alpha(strip, 0));
            p.setPen(QPen(QBrush(fade), i == 0 ? 1.4 : 1.5 * i + 1.4));
            p.setBrush(Qt::NoBrush);
            p.drawPath(body);
        }
        p.restore();
    }

    // Rim light around the shell.
    p.setPen(QPen(Alpha(Qt::white, 34), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    // The dark line is 0.4 narrower than the pale one beneath it, leaving a 0.2 fringe on each
    // side.
    p.setPen(QPen(QColor(0x05, 0x06, 0x07), 0.8));
    p.drawPath(body);
}

// Follows the given size, with the text box raised one unit to make room for the accent underline.
void ButtonBadge(QPainter& p, QSizeF size, int number)
{
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
    p.setPen(QPen(Alpha(kAccent, 170), 1));
    p.setBrush(Vertical(r, kSurfaceHigh, kSurface));
    // The extra half unit centres the one-unit pen on whole pixels: a 21 x 19 badge gets its
    // border from 1.5 to 19.5 across.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRect(QRectF(r.left() + 4, r.bottom() - 1.5, r.width() - 8, 1));
    Label(p, r.adjusted(0, -1, 0, -1), QString::number(number), 11, QColor(0xe4, 0xe8, 0xee));
}

// Only the centre follows size; the radii are fixed, and the outer disc of radius 10 just fills a
// 20 x 20 canvas. The gradient's centre lies up and left, so the disc looks like a lit ball.
void NumberMark(QPainter& p, QSizeF size, int number)
{
    const QPointF c(size.width() / 2, size.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Alpha(kAccent, 60));
    p.drawEllipse(c, 10, 10);
    p.setBrush(Alpha(kAccent, 110));
    p.drawEllipse(c, 8.8, 8.8);
    QRadialGradient g(c - QPointF(2, 2), 9);
    g.setColorAt(0, kAccentHigh);
    g.setColorAt(1, QColor(0x1b, 0x78, 0xb2));
    p.setPen(QPen(QColor(0xdd, 0xf3, 0xff), 1));
    p.setBrush(g);
    p.drawEllipse(c, 7.5, 7.5);
    Label(p, QRectF(c.x() - 8, c.y() - 8, 16, 16), QString::number(number), 11, Qt::white);
}

// Kind 0 draws the plug and 1 the receiver; any other value falls through to the rune. The order
// must match the name table in SkinItems.
void ConnectionIcon(QPainter& p, QSizeF size, int kind)
{
    const QPointF c(size.width() / 2, size.height() / 2);
    QPainterPath ring;
    ring.addEllipse(c, 21, 21);
    Glow(p, ring, kAccent, 4);
    p.setPen(QPen(kAccent, 1.5));
    p.setBrush(Alpha(QColor(0x10, 0x12, 0x16), 235));
    p.drawPath(ring);
    p.setPen(QPen(kAccentHigh, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (kind == 0) {
        // Cable plug.
        p.setBrush(kAccentHigh);
        p.drawRoundedRect(QRectF(c.x() - 6, c.y() - 14, 12, 9), 1.5, 1.5);
        p.setBrush(QColor(0x10, 0x12, 0x16));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(c.x() - 3.5, c.y() - 12, 2.2, 3));
        p.drawRect(QRectF(c.x() + 1.3, c.y() - 12, 2.2, 3));
        p.setPen(QPen(kAccentHigh, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(c.x() - 3, c.y() - 5, 6, 5));
        QPainterPath cable;
        cable.moveTo(c.x(), c.y());
        cable.cubicTo(c.x(), c.y() + 8, c.x() - 9, c.y() + 6, c.x() - 7, c.y() + 14);
        p.drawPath(cable);
    } else if (kind == 1) {
        // Receiver: waves over a dot, "2.4G" below.
        p.setBrush(kAccentHigh);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(c.x(), c.y() + 1), 2.4, 2.4);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kAccentHigh, 2.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 1; i <= 3; ++i) {
            const qreal r = 4.5 * i;
            // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, so each
            // wave spans 45 to 135 degrees and arches upward.
            p.drawArc(QRectF(c.x() - r, c.y() + 1 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        }
        Label(p, QRectF(c.x() - 14, c.y() + 5, 28, 12), QStringLiteral("2.4G"), 9, QColor(0xdd, 0xf3, 0xff));
    } else {
        // Bluetooth rune.
        QPainterPath rune;
        rune.moveTo(c.x() - 6.5, c.y() - 6);
        rune.lineTo(c.x() + 6, c.y() + 6.5);
        rune.lineTo(c.x(), c.y() + 12.5);
        rune.lineTo(c.x(), c.y() - 12.5);
        rune.lineTo(c.x() + 6, c.y() - 6.5);
        rune.lineTo(c.x() - 6.5, c.y() + 6);
        p.drawPath(rune);
    }
}
} // namespace Art
