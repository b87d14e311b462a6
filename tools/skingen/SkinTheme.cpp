#include "SkinTheme.h"

#include <QFont>
#include <QLinearGradient>
#include <QPen>

namespace Theme {
QColor Alpha(const QColor& c, int a)
{
    QColor out = c;
    out.setAlpha(a);
    return out;
}

QPainterPath Rounded(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QBrush Vertical(const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

void Plate(QPainter& p, const QRectF& r, qreal radius, bool hover)
{
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor top = hover ? QColor(0x2c, 0x3a, 0x4a) : kSurfaceHigh;
    const QColor bottom = hover ? QColor(0x1c, 0x27, 0x33) : kSurface;
    p.setPen(QPen(hover ? kAccent : kEdge, 1));
    p.setBrush(Vertical(body, top, bottom));
    p.drawPath(Rounded(body, radius));
    // Top highlight, one unit inside the border.
    p.setPen(QPen(Alpha(Qt::white, hover ? 40 : 22), 1));
    p.drawLine(QPointF(body.left() + radius, body.top() + 1), QPointF(body.right() - radius, body.top() + 1));
}

void PlateActive(QPainter& p, const QRectF& r, qreal radius)
{
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(body, QColor(0x16, 0x3a, 0x55), QColor(0x0e, 0x22, 0x33)));
    p.drawPath(Rounded(body, radius));
    // Inner glow from the bottom edge.
    QLinearGradient g(body.bottomLeft(), body.topLeft());
    g.setColorAt(0, Alpha(kAccent, 110));
    g.setColorAt(0.6, Alpha(kAccent, 0));
    p.setBrush(g);
    p.drawPath(Rounded(body, radius));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kAccentHigh, 1));
    p.drawPath(Rounded(body, radius));
}

void Groove(QPainter& p, const QRectF& r, qreal radius)
{
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kInk, 1));
    p.setBrush(Vertical(body, QColor(0x0c, 0x0d, 0x10), QColor(0x15, 0x17, 0x1b)));
    p.drawPath(Rounded(body, radius));
    p.setPen(QPen(Alpha(Qt::white, 18), 1));
    p.drawLine(QPointF(body.left() + radius, body.bottom() + 0.5), QPointF(body.right() - radius, body.bottom() + 0.5));
}

void Glow(QPainter& p, const QPainterPath& path, const QColor& c, qreal width, int steps)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    for (int i = steps; i >= 1; --i) {
        const qreal w = width * i / steps;
        p.setPen(QPen(Alpha(c, 60 / steps + 10), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.restore();
}

void Chevron(QPainter& p, QPointF c, qreal s, const QColor& colour, bool right, qreal width)
{
    QPainterPath path;
    if (right) {
        path.moveTo(c + QPointF(-s / 4, -s / 2));
        path.lineTo(c + QPointF(s / 4, 0));
        path.lineTo(c + QPointF(-s / 4, s / 2));
    } else {
        path.moveTo(c + QPointF(-s / 2, -s / 4));
        path.lineTo(c + QPointF(0, s / 4));
        path.lineTo(c + QPointF(s / 2, -s / 4));
    }
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

void Label(QPainter& p, const QRectF& r, const QString& text, qreal pixelSize, const QColor& c, bool bold, int flags)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    p.save();
    p.setFont(font);
    p.setPen(c);
    p.drawText(r, flags, text);
    p.restore();
}

void AccentLine(QPainter& p, qreal x1, qreal x2, qreal y, const QColor& c, qreal width)
{
    QLinearGradient g(QPointF(x1, y), QPointF(x2, y));
    g.setColorAt(0, Alpha(c, 0));
    g.setColorAt(0.2, c);
    g.setColorAt(0.8, c);
    g.setColorAt(1, Alpha(c, 0));
    p.save();
    p.setPen(QPen(QBrush(g), width));
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    p.restore();
}
} // namespace Theme
