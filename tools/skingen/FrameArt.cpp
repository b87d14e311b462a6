#include "Art.h"
#include "SkinTheme.h"

#include <QLinearGradient>

using namespace Theme;

namespace Art {
namespace {
// Frame of every secondary dialog: dark body, a title band whose text sits at the top left (kept
// clear: every dialog draws its title there), a mark left of the title, the close button's corner
// left plain, and a one-unit border since the windows have no frame.
void DialogBase(QPainter& p, QSizeF size, const QColor& accent)
{
    const qreal band = kTitleBand;
    const qreal w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(QRectF(0, 0, w, h), QColor(0x1b, 0x1e, 0x23), QColor(0x11, 0x13, 0x16)));
    p.drawRect(QRectF(0, 0, w, h));
    p.setBrush(Vertical(QRectF(0, 0, w, band), QColor(0x25, 0x29, 0x30), QColor(0x1c, 0x1f, 0x24)));
    p.drawRect(QRectF(0, 0, w, band));
    AccentLine(p, 0, w, band - 0.5, accent);
    p.setBrush(accent);
    p.drawRect(QRectF(1, 6, 3, band - 12));
    // Corner ticks, bottom right.
    p.setPen(QPen(Alpha(accent, 150), 1));
    p.drawLine(QPointF(w - 18, h - 3.5), QPointF(w - 3.5, h - 3.5));
    p.drawLine(QPointF(w - 3.5, h - 3.5), QPointF(w - 3.5, h - 18));
    p.setPen(QPen(QColor(0x3a, 0x40, 0x4a), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    p.setPen(QPen(Alpha(Qt::white, 14), 1));
    p.drawLine(QPointF(1.5, 1.5), QPointF(w - 1.5, 1.5));
}

void ProgressGroove(QPainter& p, QSizeF size, bool full)
{
    const QRectF bar(20, 66, size.width() - 40, 12);
    p.setPen(QPen(QColor(0x07, 0x08, 0x0a), 1));
    p.setBrush(QColor(0x0b, 0x0c, 0x0f));
    p.drawRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    if (!full) {
        p.setPen(QPen(Alpha(Qt::white, 16), 1));
        p.drawLine(QPointF(bar.left() + 3, bar.bottom() + 0.5), QPointF(bar.right() - 3, bar.bottom() + 0.5));
        return;
    }
    QLinearGradient g(bar.topLeft(), bar.topRight());
    g.setColorAt(0, QColor(0x17, 0x5a, 0x88));
    g.setColorAt(0.75, kAccent);
    g.setColorAt(1, kAccentHigh);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(bar.adjusted(1, 1, -1, -1), 2.5, 2.5);
    p.setBrush(Alpha(Qt::white, 70));
    p.drawRect(QRectF(bar.left() + 3, bar.top() + 2, bar.width() - 6, 2));
    // Stripes, the usual sign of work in progress.
    p.setBrush(Alpha(Qt::white, 22));
    for (qreal x = bar.left() + 4; x < bar.right() - 8; x += 14) {
        QPainterPath stripe;
        stripe.moveTo(x, bar.bottom() - 1);
        stripe.lineTo(x + 5, bar.top() + 1);
        stripe.lineTo(x + 10, bar.top() + 1);
        stripe.lineTo(x + 5, bar.bottom() - 1);
        stripe.closeSubpath();
        p.drawPath(stripe);
    }
}
} // namespace

void DialogFrame(QPainter& p, QSizeF size, Frame kind)
{
    const qreal w = size.width();
    DialogBase(p, size, kAccent);
    switch (kind) {
    case Frame::DpiSync:
        AccentLine(p, 20, w - 20, 112.5, kEdge);
        return;
    case Frame::ProgressEmpty:
    case Frame::ProgressFull:
        ProgressGroove(p, size, kind == Frame::ProgressFull);
        return;
    case Frame::Warning: // the message box and the small prompts: only the box warns, with its own sign
    case Frame::MacroManager:
    case Frame::Common:
    case Frame::Launch:
    case Frame::Dpi:
    case Frame::Pairing:
        return;
    }
}

void AttentionSign(QPainter& p, QSizeF size)
{
    // Laid over the frame's mark at (1, 3) in the title band: its ground is the band's own.
    const qreal w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(QRectF(0, -3, w, kTitleBand), QColor(0x25, 0x29, 0x30), QColor(0x1c, 0x1f, 0x24)));
    p.drawRect(QRectF(0, 0, w, h));
    const QPointF c(w / 2 + 1, h / 2 + 0.5);
    QPainterPath tri;
    tri.moveTo(c + QPointF(0, -7));
    tri.lineTo(c + QPointF(7.5, 6));
    tri.lineTo(c + QPointF(-7.5, 6));
    tri.closeSubpath();
    p.setPen(QPen(kWarm, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Alpha(kWarm, 40));
    p.drawPath(tri);
    p.setPen(QPen(kWarm, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(0, -2.5), c + QPointF(0, 1.5));
    p.drawPoint(c + QPointF(0, 4));
}

void PanelFrame(QPainter& p, QSizeF size)
{
    // Drawn over frames from 230 x 43 to 262 x 292 with its 6-unit border kept (nine-slice):
    // what lies in the border stays as drawn, the middle is a flat fill.
    const qreal w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x17, 0x19, 0x1e));
    p.drawRect(QRectF(0, 0, w, h));
    p.setPen(QPen(QColor(0x2c, 0x30, 0x38), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    p.setPen(QPen(Alpha(Qt::white, 12), 1));
    p.drawLine(QPointF(1.5, 1.5), QPointF(w - 1.5, 1.5));
    // Corner brackets in the accent, top left and bottom right.
    p.setPen(QPen(Alpha(kAccent, 120), 1));
    p.drawLine(QPointF(0.5, 5.5), QPointF(0.5, 0.5));
    p.drawLine(QPointF(0.5, 0.5), QPointF(5.5, 0.5));
    p.drawLine(QPointF(w - 0.5, h - 5.5), QPointF(w - 0.5, h - 0.5));
    p.drawLine(QPointF(w - 0.5, h - 0.5), QPointF(w - 5.5, h - 0.5));
}
} // namespace Art
