// Product logo: bold white "VT" inside an open gold-to-orange ring. The
// same mark is used on a transparent background and on the navy window icon.
#include "drawing.h"

#include <QConicalGradient>
#include <QFont>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace imagegen {
namespace {

const QColor kGold(0xff, 0xcf, 0x4a);
const QColor kAmber(0xff, 0xa2, 0x2e);
const QColor kOrange(0xf2, 0x6a, 0x1b);

// "VT" centred on the origin, scaled to the given width.
QPainterPath lettering(double width)
{
    QFont font(boldFamily());
    font.setPixelSize(100);
    font.setBold(true);
    QPainterPath v, t;
    v.addText(0, 0, font, QStringLiteral("V"));
    t.addText(0, 0, font, QStringLiteral("T"));
    const QRectF vb = v.boundingRect();
    const QRectF tb = t.boundingRect();
    // The V and T slopes nest into each other, so pull them together.
    const double gap = -vb.height() * 0.07;
    t.translate(vb.right() - tb.left() + gap, 0);
    QPainterPath both = v.united(t);
    const QRectF bb = both.boundingRect();
    QTransform tr;
    const double s = width / bb.width();
    tr.scale(s, s);
    tr.translate(-bb.center().x(), -bb.center().y());
    return tr.map(both);
}

// Draws the mark centred on `c` with ring radius `r` (to the stroke centre).
void drawMark(QPainter &p, QPointF c, double r, double stroke, bool onDark)
{
    // Ring: 270 degrees, open at the lower right. Qt angles run
    // counter-clockwise from three o'clock, so the arc starts at 0 deg and
    // ends at the bottom (270 deg).
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    const double startDeg = -8.0;
    QConicalGradient g(c, startDeg);
    g.setColorAt(0.0, kGold);
    g.setColorAt(0.40, kAmber);
    g.setColorAt((270.0 - startDeg + 8.0) / 360.0, kOrange);
    g.setColorAt(1.0, kOrange);

    if (!onDark) {
        // A soft shadow keeps the mark readable on light surfaces too.
        QPen shadow(QColor(0, 0, 0, 50), stroke * 1.15, Qt::SolidLine, Qt::RoundCap);
        p.setPen(shadow);
        p.drawArc(box.translated(0, stroke * 0.12), 0, 270 * 16);
    }
    QPen ring(QBrush(g), stroke, Qt::SolidLine, Qt::RoundCap);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    p.drawArc(box, 0, 270 * 16);

    // A thin inner highlight along the ring.
    QPen shine(QColor(255, 255, 255, 70), stroke * 0.14, Qt::SolidLine, Qt::RoundCap);
    p.setPen(shine);
    const double ri = r - stroke * 0.28;
    p.drawArc(QRectF(c.x() - ri, c.y() - ri, 2 * ri, 2 * ri), 40 * 16, 150 * 16);

    // Dot in the gap, like a cursor waiting for the next key.
    const double a = -45.0 * 3.14159265358979 / 180.0;
    const QPointF dot(c.x() + std::cos(a) * r, c.y() - std::sin(a) * r);
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawEllipse(dot, stroke * 0.5, stroke * 0.5);

    // Lettering.
    const QPainterPath text = lettering(r * 1.3);
    p.save();
    p.translate(c + QPointF(-r * 0.02, 0));
    if (!onDark) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawPath(text.translated(0, stroke * 0.12));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(text);
    p.restore();
}

}  // namespace

QImage drawLogo(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = std::min(width, height) * 0.40;
    drawMark(p, QPointF(width / 2.0, height / 2.0), r, r * 0.2, false);
    p.end();
    return image;
}

QImage drawWindowIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x17, 0x23, 0x34));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A subtle lift in the middle of the navy field.
    QRadialGradient glow(QPointF(size * 0.5, size * 0.42), size * 0.6);
    glow.setColorAt(0.0, QColor(0x24, 0x36, 0x4f));
    glow.setColorAt(1.0, QColor(0x17, 0x23, 0x34));
    p.fillRect(QRectF(0, 0, size, size), glow);
    const double r = size * 0.37;
    drawMark(p, QPointF(size / 2.0, size / 2.0), r, r * 0.2, true);
    p.end();
    return image;
}

}  // namespace imagegen
