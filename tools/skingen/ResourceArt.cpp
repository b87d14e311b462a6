#include "Art.h"
#include "SkinTheme.h"

#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>

using namespace Theme;

namespace Art {
namespace {
void Wordmark(QPainter& p, QPointF at, qreal height)
{
    const qreal r = height / 2;
    const QPointF c = at + QPointF(r, r);
    QPainterPath ring;
    ring.addEllipse(c, r - 1, r - 1);
    Glow(p, ring, kAccent, 3);
    p.setPen(QPen(kAccentHigh, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ring);
    p.setPen(QPen(kAccentHigh, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(r * 0.35, r * 0.35), c + QPointF(r * 0.85, r * 0.85));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(height * 0.8));
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, height * 0.22);
    p.setFont(font);
    p.setPen(QColor(0xd4, 0xd8, 0xde));
    p.drawText(QRectF(at.x() + height + 8, at.y() - 2, 200, height + 4), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("QUELLIX"));
}

QColor Hsv(qreal hue, qreal sat, qreal val)
{
    return QColor::fromHsvF(hue - int(hue), qBound(0.0, sat, 1.0), qBound(0.0, val, 1.0));
}
} // namespace

void MainBackground(QPainter& p, QSizeF size)
{
    const qreal w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(QRectF(0, 0, w, h), QColor(0x15, 0x17, 0x1b), QColor(0x0d, 0x0e, 0x11)));
    p.drawRect(QRectF(0, 0, w, h));

    // Stage behind the mouse: a soft azure light and a fading dot grid.
    const QPointF stage(565, 372);
    QRadialGradient light(stage, 330);
    light.setColorAt(0, Alpha(kAccent, 46));
    light.setColorAt(0.55, Alpha(kAccent, 12));
    light.setColorAt(1, Alpha(kAccent, 0));
    p.setBrush(light);
    p.drawRect(QRectF(0, 0, w, h));
    for (qreal y = 48; y < 690; y += 12) {
        for (qreal x = 330; x < 810; x += 12) {
            const qreal d = QLineF(stage, QPointF(x, y)).length() / 300;
            const int a = int(40 * qMax(0.0, 1 - d));
            if (a > 2) {
                p.setBrush(Alpha(QColor(0x9a, 0xc8, 0xe6), a));
                p.drawEllipse(QPointF(x, y), 0.8, 0.8);
            }
        }
    }
    // The platform the mouse stands on.
    const QRectF base(565 - 140, 553, 280, 44);
    QRadialGradient pool(base.center(), 140);
    pool.setColorAt(0, Alpha(Qt::black, 150));
    pool.setColorAt(1, Alpha(Qt::black, 0));
    p.setBrush(pool);
    p.drawEllipse(base);
    QPainterPath ringPath;
    ringPath.addEllipse(base.adjusted(6, 4, -6, -4));
    Glow(p, ringPath, kAccent, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Alpha(kAccentHigh, 200), 1.2));
    p.drawPath(ringPath);
    p.setPen(QPen(Alpha(kAccent, 70), 1));
    p.drawEllipse(base.adjusted(-18, -6, 18, 6));

    // Title band with the wordmark; the exit and hide buttons sit at its right end.
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(QRectF(0, 0, w, 32), QColor(0x1d, 0x20, 0x25), QColor(0x16, 0x18, 0x1c)));
    p.drawRect(QRectF(0, 0, w, 32));
    AccentLine(p, 0, w, 31.5, Alpha(kAccent, 200));
    Wordmark(p, QPointF(36, 8), 15);

    // Faint column rules between the left column, the stage and the panels.
    for (qreal x : {400.5, 806.5}) {
        QLinearGradient g(QPointF(x, 40), QPointF(x, 690));
        g.setColorAt(0, Alpha(kEdge, 0));
        g.setColorAt(0.5, Alpha(kEdge, 160));
        g.setColorAt(1, Alpha(kEdge, 0));
        p.setPen(QPen(QBrush(g), 1));
        p.drawLine(QPointF(x, 40), QPointF(x, 690));
    }

    // Bottom band under the profile button, the version and the reset button.
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(QRectF(0, 692, w, h - 692), QColor(0x17, 0x19, 0x1d), QColor(0x12, 0x14, 0x17)));
    p.drawRect(QRectF(0, 692, w, h - 692));
    AccentLine(p, 0, w, 692.5, kEdge);

    p.setPen(QPen(QColor(0x2c, 0x30, 0x37), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
}

void ColourPalette(QPainter& p, QSizeF size)
{
    const qreal w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(QRectF(0, 0, w, h), QColor(0x1b, 0x1e, 0x23), QColor(0x11, 0x13, 0x16)));
    p.drawRect(QRectF(0, 0, w, h));
    p.setBrush(Vertical(QRectF(0, 0, w, 24), QColor(0x25, 0x29, 0x30), QColor(0x1c, 0x1f, 0x24)));
    p.drawRect(QRectF(0, 0, w, 24));
    AccentLine(p, 0, w, 23.5, kAccent);
    p.setBrush(kAccent);
    p.drawRect(QRectF(1, 5, 3, 14));

    p.setRenderHint(QPainter::Antialiasing, false);
    // Area A (18,26)-(222,270): 12 hues x (tints, pure, shades) and a grey row, 16-unit swatches
    // on 17-unit steps. Everything between them is the ignored 0x0F0F0F.
    p.setBrush(kPaletteGap);
    p.drawRect(QRectF(17, 25, 206, 246));
    for (int row = 0; row < 14; ++row) {
        for (int col = 0; col < 12; ++col) {
            QColor c;
            if (row == 0) {
                const int v = 255 * (11 - col) / 11;
                c = QColor(v, v, v);
            } else if (row <= 6) {
                c = Hsv(col / 12.0, 0.16 + 0.14 * (row - 1), 1.0); // tints
            } else if (row == 7) {
                c = Hsv(col / 12.0, 1.0, 1.0); // pure colours
            } else {
                c = Hsv(col / 12.0, 1.0, 0.86 - 0.11 * (row - 8)); // shades
            }
            p.setBrush(c);
            p.drawRect(QRectF(19 + col * 17 - 1, 29 + row * 17, 16, 16));
        }
    }
    // Area B (244,26)-(473,190): every hue across, from full colour at the top to white below.
    p.setBrush(kPaletteGap);
    p.drawRect(QRectF(243, 25, 231, 166));
    const int bw = 227, bh = 162;
    for (int y = 0; y < bh; ++y) {
        for (int x = 0; x < bw; ++x) {
            const qreal t = qreal(y) / (bh - 1);
            p.setPen(Hsv(qreal(x) / bw, 1.0 - 0.92 * t * t, 1.0));
            p.drawPoint(QPointF(245 + x, 27 + y));
        }
    }
    p.setPen(Qt::NoPen);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Swatch well, value fields with their letters, in the free lower right.
    p.setPen(QPen(kEdgeHigh, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(243.5, 210.5, 60, 60));
    const QColor letters[3] = {QColor(0xf0, 0x50, 0x50), QColor(0x50, 0xd8, 0x70), QColor(0x50, 0x9a, 0xff)};
    const char* names[3] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        const qreal y = 212 + 23 * i;
        Groove(p, QRectF(316, y - 1, 60, 20), 2);
        Label(p, QRectF(304, y, 12, 18), QString::fromLatin1(names[i]), 11, letters[i]);
    }
    p.setPen(QPen(QColor(0x3a, 0x40, 0x4a), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
}

void ScrollArrows(QPainter& p, QSizeF size, bool up)
{
    // Three 18 x 18 frames: normal, hover, pressed; colours of the bar's own track and thumb.
    const qreal f = size.height();
    const QColor back[3] = {QColor(0x1f, 0x1f, 0x1f), QColor(0x32, 0x32, 0x32), QColor(0x10, 0x10, 0x10)};
    const QColor glyph[3] = {QColor(0x9a, 0x9e, 0xa6), QColor(0x35, 0xa0, 0xde), QColor(0x7f, 0xd2, 0xff)};
    for (int i = 0; i < 3; ++i) {
        const QRectF cell(i * f, 0, f, f);
        p.setPen(Qt::NoPen);
        p.setBrush(back[i]);
        p.drawRect(cell);
        const QPointF c = cell.center();
        const qreal s = up ? -1 : 1;
        QPainterPath tri;
        tri.moveTo(c + QPointF(-4.5, -s * 2.5));
        tri.lineTo(c + QPointF(4.5, -s * 2.5));
        tri.lineTo(c + QPointF(0, s * 2.8));
        tri.closeSubpath();
        p.setBrush(glyph[i]);
        p.drawPath(tri);
    }
}

void AppIcon(QPainter& p, QSizeF size)
{
    // Drawn on a 256-unit canvas; bold shapes so that 16 px still reads as a mouse.
    Q_UNUSED(size);
    const QRectF tile(8, 8, 240, 240);
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(tile, QColor(0x22, 0x26, 0x2d), QColor(0x0e, 0x10, 0x13)));
    p.drawRoundedRect(tile, 52, 52);
    QRadialGradient light(QPointF(128, 150), 120);
    light.setColorAt(0, Alpha(kAccent, 120));
    light.setColorAt(1, Alpha(kAccent, 0));
    p.setBrush(light);
    p.drawRoundedRect(tile, 52, 52);
    p.setPen(QPen(kAccent, 8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(tile.adjusted(4, 4, -4, -4), 48, 48);

    // A light mouse on the dark tile, so it reads on dark and light panels alike.
    QPainterPath body;
    body.addRoundedRect(QRectF(70, 30, 116, 196), 58, 58);
    p.setPen(QPen(QColor(0x06, 0x07, 0x09), 7));
    p.setBrush(Vertical(body.boundingRect(), QColor(0xe2, 0xe8, 0xf0), QColor(0x8a, 0x94, 0xa3)));
    p.drawPath(body);
    p.setPen(QPen(QColor(0x14, 0x17, 0x1c), 9, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(128, 34), QPointF(128, 108));
    p.drawLine(QPointF(74, 112), QPointF(182, 112));
    QPainterPath wheel;
    wheel.addRoundedRect(QRectF(114, 52, 28, 46), 14, 14);
    Glow(p, wheel, kAccentHigh, 22);
    p.setPen(QPen(QColor(0x0b, 0x2c, 0x44), 5));
    p.setBrush(kAccent);
    p.drawPath(wheel);
}
} // namespace Art
