// The Karen flag artwork used on the welcome screen: white, blue and red
// bands with a dawn-blue canton holding a bronze frog drum under a rising sun.
#include "drawing.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace imagegen {
namespace {

constexpr double kPi = std::numbers::pi;

const QColor kBronzeDark(0x7a, 0x4a, 0x1c);
const QColor kBronze(0xb8, 0x7a, 0x34);
const QColor kBronzeLight(0xe8, 0xb8, 0x62);
const QColor kGold(0xf7, 0xc9, 0x4a);

// A small frog seen from above, centred on the origin, facing up (-y).
QPainterPath frogPath(double s)
{
    QPainterPath frog;
    frog.setFillRule(Qt::WindingFill);
    // Body and head.
    frog.addEllipse(QPointF(0, 0.1 * s), 0.42 * s, 0.55 * s);
    frog.addEllipse(QPointF(0, -0.5 * s), 0.3 * s, 0.26 * s);
    // Eyes.
    frog.addEllipse(QPointF(-0.2 * s, -0.62 * s), 0.11 * s, 0.11 * s);
    frog.addEllipse(QPointF(0.2 * s, -0.62 * s), 0.11 * s, 0.11 * s);
    // Legs: folded back legs and short front legs.
    auto leg = [&](double sx) {
        QPainterPath l;
        l.moveTo(sx * 0.25 * s, 0.35 * s);
        l.lineTo(sx * 0.7 * s, 0.15 * s);
        l.lineTo(sx * 0.78 * s, 0.62 * s);
        l.lineTo(sx * 0.55 * s, 0.75 * s);
        l.lineTo(sx * 0.62 * s, 0.55 * s);
        l.lineTo(sx * 0.3 * s, 0.6 * s);
        l.closeSubpath();
        QPainterPath f;
        f.moveTo(sx * 0.25 * s, -0.2 * s);
        f.lineTo(sx * 0.58 * s, -0.38 * s);
        f.lineTo(sx * 0.62 * s, -0.26 * s);
        f.lineTo(sx * 0.3 * s, -0.02 * s);
        f.closeSubpath();
        return l.united(f);
    };
    // Legs are drawn with their own winding, so merge them by union.
    return frog.simplified().united(leg(-1)).united(leg(1));
}

// Top face of the drum in its own flat coordinates (radius r); the caller
// squashes it vertically to give the drum a three-quarter view.
void drawDrumFace(QPainter &p, double r)
{
    p.setPen(Qt::NoPen);
    // Tympanum: bronze with a warm highlight towards the top left.
    QRadialGradient face(QPointF(-0.25 * r, -0.35 * r), 1.35 * r);
    face.setColorAt(0.0, kBronzeLight);
    face.setColorAt(0.55, kBronze);
    face.setColorAt(1.0, QColor(0x92, 0x5a, 0x24));
    p.setBrush(face);
    p.drawEllipse(QPointF(0, 0), r, r);

    // Concentric rings.
    const QColor line = withAlpha(kBronzeDark, 0.9);
    p.setBrush(Qt::NoBrush);
    const double rings[] = {0.96, 0.78, 0.66, 0.5, 0.38};
    for (double k : rings) {
        p.setPen(QPen(line, r * 0.025));
        p.drawEllipse(QPointF(0, 0), r * k, r * k);
    }

    // Decorative band: short radial strokes between two rings.
    p.setPen(QPen(line, r * 0.02, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 40; ++i) {
        const double a = 2 * kPi * i / 40;
        p.drawLine(QPointF(std::cos(a) * r * 0.68, std::sin(a) * r * 0.68),
                   QPointF(std::cos(a) * r * 0.76, std::sin(a) * r * 0.76));
    }
    // Band of small circles.
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * kPi * (i + 0.5) / 24;
        p.drawEllipse(QPointF(std::cos(a) * r * 0.44, std::sin(a) * r * 0.44), r * 0.025, r * 0.025);
    }

    // Central star, bright as the sun.
    const QPainterPath star = starPath(12, r * 0.34, r * 0.15);
    QRadialGradient sg(QPointF(0, 0), r * 0.34);
    sg.setColorAt(0.0, QColor(0xff, 0xf1, 0xb8));
    sg.setColorAt(0.6, kGold);
    sg.setColorAt(1.0, QColor(0xe0, 0x9a, 0x30));
    p.setBrush(sg);
    p.setPen(QPen(kBronzeDark, r * 0.015));
    p.drawPath(star);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xf6, 0xd6));
    p.drawEllipse(QPointF(0, 0), r * 0.07, r * 0.07);

    // Rim edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x5e, 0x37, 0x12), r * 0.03));
    p.drawEllipse(QPointF(0, 0), r, r);
}

void drawDrum(QPainter &p, QPointF top, double r, double squash)
{
    const double ry = r * squash;
    const double bodyH = r * 0.62;

    // Body: flares below the rim, narrows at the waist and widens at the foot.
    QPainterPath body;
    body.moveTo(top.x() - r, top.y());
    body.cubicTo(top.x() - r * 1.04, top.y() + bodyH * 0.3, top.x() - r * 0.84, top.y() + bodyH * 0.55,
                 top.x() - r * 0.82, top.y() + bodyH * 0.7);
    body.cubicTo(top.x() - r * 0.8, top.y() + bodyH * 0.85, top.x() - r * 0.9, top.y() + bodyH * 0.95,
                 top.x() - r * 0.92, top.y() + bodyH);
    // Front edge of the foot: lower half of an ellipse.
    body.arcTo(QRectF(top.x() - r * 0.92, top.y() + bodyH - ry * 0.92, r * 1.84, ry * 1.84), 180, 180);
    body.cubicTo(top.x() + r * 0.9, top.y() + bodyH * 0.95, top.x() + r * 0.8, top.y() + bodyH * 0.85,
                 top.x() + r * 0.82, top.y() + bodyH * 0.7);
    body.cubicTo(top.x() + r * 0.84, top.y() + bodyH * 0.55, top.x() + r * 1.04, top.y() + bodyH * 0.3,
                 top.x() + r, top.y());
    body.closeSubpath();

    QLinearGradient bg(top.x() - r, 0, top.x() + r, 0);
    bg.setColorAt(0.0, QColor(0x5e, 0x37, 0x12));
    bg.setColorAt(0.3, kBronzeLight);
    bg.setColorAt(0.45, kBronze);
    bg.setColorAt(0.85, QColor(0x7a, 0x48, 0x1a));
    bg.setColorAt(1.0, QColor(0x52, 0x2f, 0x10));
    p.setPen(QPen(QColor(0x4e, 0x2c, 0x0c), r * 0.02));
    p.setBrush(bg);
    p.drawPath(body);

    // Engraved bands around the body.
    p.save();
    p.setClipPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(QColor(0x4e, 0x2c, 0x0c), 0.75), r * 0.022));
    for (double k : {0.22, 0.34, 0.78}) {
        const double y = top.y() + bodyH * k;
        p.drawArc(QRectF(top.x() - r * 1.1, y - ry, r * 2.2, ry * 2), 180 * 16, 180 * 16);
    }
    p.restore();

    // Top face.
    p.save();
    p.translate(top);
    p.scale(1.0, squash);
    drawDrumFace(p, r);
    p.restore();

    // Four frogs sitting on the rim, all turned the same way round. They are
    // squashed less than the face so they still read as little figures.
    const QPainterPath frog = frogPath(r * 0.2);
    for (int i = 0; i < 4; ++i) {
        const double a = kPi / 4 + i * kPi / 2;
        p.save();
        p.translate(top + QPointF(std::cos(a) * r * 0.84, std::sin(a) * r * 0.84 * squash));
        p.scale(1.0, 0.62);
        p.rotate(a * 180 / kPi);  // facing along the rim
        QPainterPath shadow = frog.translated(r * 0.015, r * 0.04);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3a, 0x20, 0x08, 110));
        p.drawPath(shadow);
        QRadialGradient fg(QPointF(-r * 0.04, -r * 0.06), r * 0.18);
        fg.setColorAt(0.0, QColor(0xfb, 0xdc, 0x8c));
        fg.setColorAt(0.6, QColor(0xd9, 0x9a, 0x45));
        fg.setColorAt(1.0, QColor(0x9a, 0x5e, 0x22));
        p.setPen(QPen(QColor(0x4e, 0x2c, 0x0c), r * 0.016, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(fg);
        p.drawPath(frog);
        p.restore();
    }
}

}  // namespace

QImage drawFlag(int width, int height)
{
    const double w = width;
    const double h = height;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const double corner = h * 0.02;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, w, h), corner, corner);
    p.setClipPath(outline);

    // Bands: a broad white field, a narrow blue river band, a thin white
    // line and a red base.
    const QColor white(0xfb, 0xfb, 0xf7);
    const QColor blue(0x24, 0x62, 0xb0);
    const QColor red(0xc8, 0x26, 0x36);
    const double b1 = h * 0.40;
    const double b2 = h * 0.58;
    const double b3 = h * 0.62;
    p.fillRect(QRectF(0, 0, w, h), white);
    p.fillRect(QRectF(0, b1, w, b2 - b1), blue);
    p.fillRect(QRectF(0, b3, w, h - b3), red);

    // Canton: a deep dawn sky over the white and blue bands.
    const QRectF canton(0, 0, w * 0.42, b2);
    const QPointF sun(canton.center().x(), canton.top() + canton.height() * 0.40);
    {
        QRadialGradient g(sun, canton.width() * 0.8);
        g.setColorAt(0.0, QColor(0x2c, 0x4a, 0x86));
        g.setColorAt(1.0, QColor(0x14, 0x24, 0x4c));
        p.fillRect(canton, g);
    }
    p.save();
    p.setClipRect(canton);
    // Sun rays: a crisp sunburst in lighter blue.
    {
        const int rays = 18;
        const double len = canton.width() * 1.2;
        for (int i = 0; i < rays; ++i) {
            const double a = 2 * kPi * (i + 0.25) / rays;
            const double half = kPi / rays * 0.5;
            QPainterPath wedge;
            wedge.moveTo(sun);
            wedge.lineTo(sun + QPointF(std::cos(a - half), std::sin(a - half)) * len);
            wedge.lineTo(sun + QPointF(std::cos(a + half), std::sin(a + half)) * len);
            wedge.closeSubpath();
            QRadialGradient rg(sun, len * 0.8);
            rg.setColorAt(0.0, QColor(0x6a, 0x8f, 0xcf));
            rg.setColorAt(1.0, QColor(0x2e, 0x4c, 0x8c));
            p.setPen(Qt::NoPen);
            p.setBrush(rg);
            p.drawPath(wedge);
        }
    }
    // Sun disc with a soft halo.
    const double sunR = canton.height() * 0.25;
    {
        QRadialGradient halo(sun, sunR * 1.9);
        halo.setColorAt(0.5, QColor(0xff, 0xe0, 0x80, 190));
        halo.setColorAt(1.0, QColor(0xff, 0xd8, 0x70, 0));
        p.setBrush(halo);
        p.setPen(Qt::NoPen);
        p.drawEllipse(sun, sunR * 1.9, sunR * 1.9);
        QRadialGradient disc(sun - QPointF(0, sunR * 0.3), sunR * 1.2);
        disc.setColorAt(0.0, QColor(0xff, 0xf6, 0xd0));
        disc.setColorAt(0.6, QColor(0xff, 0xd4, 0x58));
        disc.setColorAt(1.0, QColor(0xf4, 0xa4, 0x30));
        p.setBrush(disc);
        p.drawEllipse(sun, sunR, sunR);
    }
    // The drum sits in front of the rising sun.
    drawDrum(p, QPointF(sun.x(), canton.top() + canton.height() * 0.60), canton.width() * 0.27, 0.36);
    p.restore();

    // Fine gold edging where the canton meets the bands.
    p.setPen(QPen(kGold, h * 0.008));
    p.drawLine(QPointF(canton.right(), 0), canton.bottomRight());
    p.drawLine(QPointF(0, canton.bottom()), canton.bottomRight());

    // A faint cloth sheen so the flag does not look flat.
    {
        QLinearGradient sheen(0, 0, w, h * 0.4);
        sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
        sheen.setColorAt(0.35, QColor(255, 255, 255, 18));
        sheen.setColorAt(0.55, QColor(0, 0, 0, 0));
        sheen.setColorAt(0.8, QColor(0, 0, 0, 14));
        sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.fillRect(QRectF(0, 0, w, h), sheen);
    }
    p.setClipping(false);
    p.setPen(QPen(QColor(0, 0, 0, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), corner, corner);

    p.end();
    return image;
}

}  // namespace imagegen
