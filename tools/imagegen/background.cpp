// Window background: a calm landscape of layered hills, trees and a river
// under a soft morning sky. It sits behind translucent panels, so the
// centre is kept quiet and the detail lives near the edges.
#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace imagegen {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// One term of a hill outline. Because the amplitude is a fraction of image height and the
// frequency counts cycles per image width, a ridge keeps its shape at whatever size the image is
// drawn.
struct Wave {
    double amplitude;  // in units of image height
    double frequency;  // cycles across the image width
    double phase;      // radians
};

// A hill silhouette: y(x) = base + sum of gentle sine waves.
struct Ridge {
    // Measured from the top of the image, so a larger base puts the hill lower on the canvas.
    double base;  // in units of image height
    std::vector<Wave> waves;

    // Takes x in pixels and returns a pixel height, with y growing downwards. For the far hills at
    // x = 0 the sum is 0.575 + 0.016 + 0.009 + 0.004, about 0.604, which gives y near 604 in an
    // image 1000 high. w must not be zero.
    double y(double x, double w, double h) const
    {
        double v = base;
        for (const Wave &wave : waves)
            v += wave.amplitude * std::sin(kTau * wave.frequency * x / w + wave.phase);
        return v * h;
    }
};

// Builds the closed area under a ridge by sampling it every 6 pixels. The outline runs 10 pixels
// past the left, right and bottom edges, so its straight sides and antialiased borders never show
// in the image.
QPainterPath ridgePath(const Ridge &ridge, double w, double h)
{
    QPainterPath path;
    path.moveTo(-10, h + 10);
    // The last sample can fall up to 5 pixels short of w + 10. For w = 1920 it is at x = 1928,
    // still beyond the visible edge, so the closing line stays out of sight.
    for (int x = -10; x <= int(w) + 10; x += 6)
        path.lineTo(x, ridge.y(x, w, h));
    path.lineTo(w + 10, h + 10);
    path.closeSubpath();
    return path;
}

// Light comes from the sun in the upper right.
struct Palette {
    // Palettes are built with positional braces, so the order shade, base, light must stay as it
    // is.
    QColor shade;
    QColor base;
    QColor light;
};

// Blends all three tones towards one haze colour by the same amount. The far hills use 0.55 and
// the middle hills 0.32, while the meadow and the near slopes use their palettes directly, so
// contrast grows towards the viewer.
Palette hazed(const Palette &p, const QColor &haze, double t)
{
    return {mix(p.shade, haze, t), mix(p.base, haze, t), mix(p.light, haze, t)};
}

// Paints a soft ellipse that lies flat on the ground, its centre moved left by 0.18 of the width,
// away from the sun. With width 100 it is 60 pixels in horizontal radius and about 13 in vertical
// radius.
void drawGroundShadow(QPainter &p, double x, double groundY, double width, const QColor &color)
{
    QRadialGradient g(QPointF(x - width * 0.18, groundY), width * 0.6);
    g.setColorAt(0.0, withAlpha(color, 0.30));
    g.setColorAt(1.0, withAlpha(color, 0.0));
    p.save();
    // Moving the centre to the origin, scaling, then moving back squashes the shadow around its
    // own centre. A bare scale would also pull it up towards the top of the image. The gradient is
    // squashed along with the ellipse, so the fade still reaches zero at its rim.
    p.translate(x - width * 0.18, groundY);
    p.scale(1.0, 0.22);
    p.translate(-(x - width * 0.18), -groundY);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(x - width * 0.18, groundY), width * 0.6, width * 0.6);
    p.restore();
}

// Draws a tapering trunk over the lower 45% of the height passed in. Callers paint the foliage
// afterwards, and it hides the cut-off top.
void drawTrunk(QPainter &p, double x, double groundY, double h, const QColor &bark)
{
    // The lower limit keeps small distant trunks visible: a height of 40 gives a width of 3, but
    // 20 would give 1.5 and is raised to 2.
    const double tw = std::max(2.0, h * 0.075);
    QPainterPath trunk;
    trunk.moveTo(x - tw * 0.65, groundY);
    trunk.lineTo(x - tw * 0.4, groundY - h * 0.45);
    trunk.lineTo(x + tw * 0.4, groundY - h * 0.45);
    trunk.lineTo(x + tw * 0.65, groundY);
    trunk.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(bark);
    p.drawPath(trunk);
    // Sunlit side of the trunk.
    p.save();
    // setClipPath replaces the current clip, so the save and restore around it are what give the
    // caller its own clip back.
    p.setClipPath(trunk);
    p.setBrush(lighter(bark, 0.18));
    // The rectangle is wider than the right half of the trunk on purpose, since the clip trims it
    // to the slanted edge.
    p.drawRect(QRectF(x + tw * 0.05, groundY - h * 0.5, tw, h * 0.5));
    p.restore();
}

// Round deciduous tree: a cluster of overlapping circles with a lit upper
// right and a shaded lower left, drawn in flat tones.
void drawRoundTree(QPainter &p, double x, double groundY, double h, const Palette &leaf, const QColor &bark,
                   Lcg &rng)
{
    drawTrunk(p, x, groundY, h, bark);

    // The crown centre lies 0.66 h above the ground and the lobes reach about 0.35 h above and
    // below it. The tree top therefore ends close to h, and the crown starts near 0.35 h, below
    // the trunk's top at 0.45 h.
    const double r = h * 0.30;
    const double cy = groundY - h * 0.66;
    QPainterPath crown;
    // With the default odd-even rule the overlaps of the circles would become holes. The winding
    // rule fills them, and simplified() then merges the lobes into one outline that also serves as
    // the clip.
    crown.setFillRule(Qt::WindingFill);
    crown.addEllipse(QPointF(x, cy), r, r * 1.02);
    crown.addEllipse(QPointF(x - r * 0.62, cy + r * 0.38), r * 0.68, r * 0.64);
    crown.addEllipse(QPointF(x + r * 0.64, cy + r * 0.34), r * 0.70, r * 0.66);
    // The sideways shift of the top lobe is the one random draw a round tree makes, so two trees
    // of the same size do not look identical.
    crown.addEllipse(QPointF(x + r * rng.range(-0.2, 0.2), cy - r * 0.55), r * 0.62, r * 0.6);
    crown = crown.simplified();

    p.setPen(Qt::NoPen);
    p.setBrush(leaf.base);
    p.drawPath(crown);

    // The tones build up by overpainting inside the crown: shade first, then a base circle that
    // covers all but the lower rim of it, then the highlight. Changing the order would bury the
    // shade or the light.
    p.save();
    p.setClipPath(crown);
    // Shade on the far side from the sun.
    p.setBrush(leaf.shade);
    p.drawEllipse(QPointF(x - r * 0.55, cy + r * 0.95), r * 1.25, r * 0.95);
    p.setBrush(leaf.base);
    p.drawEllipse(QPointF(x + r * 0.15, cy - r * 0.05), r * 0.95, r * 0.95);
    // Highlight towards the sun.
    p.setBrush(leaf.light);
    p.drawEllipse(QPointF(x + r * 0.55, cy - r * 0.55), r * 0.72, r * 0.7);
    p.restore();
}

// Conifer: stacked tiers, each split into a shaded and a sunlit half, with
// a soft shadow where a tier overhangs the one below.
void drawConifer(QPainter &p, double x, double groundY, double h, const Palette &leaf, const QColor &bark)
{
    // Only 0.55 of the height is passed on, so the trunk ends about 0.25 h above the ground, while
    // the lowest tier comes down to about 0.14 h and covers its top.
    drawTrunk(p, x, groundY, h * 0.55, bark);

    const double w = h * 0.36;
    const double top = groundY - h;
    const double bottom = groundY - h * 0.14;
    const int tiers = 3;
    // Tier 0 is the top one. As fractions of the foliage height the tiers span 0 to 0.63, 0.30 to
    // 0.82 and 0.60 to 1.0, so neighbours overlap and no gap shows between them. The half width bw
    // grows from 0.70 w to w.
    auto tierPath = [&](int i) {
        const double ty = top + (bottom - top) * 0.3 * i;
        const double by = top + (bottom - top) * (0.45 + 0.55 * (i + 1) / tiers);
        const double bw = w * (0.55 + 0.45 * (i + 1) / tiers);
        QPainterPath tier;
        tier.moveTo(x, ty);
        tier.quadTo(x + bw * 0.3, ty + (by - ty) * 0.6, x + bw, by);
        // The control point below the base line makes the lower edge sag by half of 0.035 h in the
        // middle, so the tier looks rounded instead of cut flat.
        tier.quadTo(x, by + h * 0.035, x - bw, by);
        tier.quadTo(x - bw * 0.3, ty + (by - ty) * 0.6, x, ty);
        tier.closeSubpath();
        return tier;
    };

    p.setPen(Qt::NoPen);
    // Works from the bottom tier up, so each upper tier covers the tip of the one beneath it.
    for (int i = tiers - 1; i >= 0; --i) {
        const QPainterPath tier = tierPath(i);
        if (i < tiers - 1) {
            // Shadow cast onto the tier below.
            p.save();
            // The lower tier is already painted at this point. Clipping to it keeps the shadow off
            // the sky and the landscape beside the tree.
            p.setClipPath(tierPath(i + 1));
            p.setBrush(withAlpha(darker(leaf.shade, 0.35), 0.45));
            // The shadow is the tier itself moved slightly left and down. The tier is then painted
            // over it, leaving only a thin dark edge below its rim.
            p.drawPath(tier.translated(-h * 0.01, h * 0.03));
            p.restore();
        }
        p.setBrush(leaf.shade);
        p.drawPath(tier);
        p.save();
        p.setClipPath(tier);
        QPainterPath lit;
        // This shape covers the right side of the whole tree, with a dividing line that leans from
        // x at the top to x + 0.1 w at the ground. The clip cuts it down to the current tier.
        lit.moveTo(x, top - 5);
        lit.lineTo(x + w * 1.5, top - 5);
        lit.lineTo(x + w * 1.5, groundY);
        lit.lineTo(x + w * 0.1, groundY);
        lit.closeSubpath();
        // The gradient spans the whole tree and not one tier, so the light fades continuously from
        // the tip down to the right.
        QLinearGradient g(x, top, x + w, groundY);
        g.setColorAt(0.0, leaf.light);
        g.setColorAt(0.6, leaf.base);
        p.setBrush(g);
        p.drawPath(lit);
        p.restore();
    }
}

// One planted tree, in pixels. The base at groundY also decides how near the tree is, because
// drawTrees paints in that order.
struct TreeSpec {
    double x;
    double groundY;
    double h;
    bool conifer;
};

struct Cluster {
    double x;       // centre, fraction of width
    double spread;  // fraction of width
    int count;
    double conifers;  // probability of a conifer
};

// Appends c.count trees spread along a ridge. Each tree takes four random values in a fixed order:
// sideways shift, depth, height and kind. The generator is shared by the whole picture, so
// changing a count or the order of draws alters everything placed later.
void plantCluster(std::vector<TreeSpec> &out, const Cluster &c, const Ridge &ridge, double w, double h, double minH,
                  double maxH, double depth, Lcg &rng)
{
    for (int i = 0; i < c.count; ++i) {
        // A single tree goes in the middle, which also avoids dividing by zero. Three trees get t
        // = 0, 0.5 and 1.
        const double t = c.count == 1 ? 0.5 : double(i) / (c.count - 1);
        // The shift is at most 0.15 of spread / count, well below the spacing of spread / (count -
        // 1), so neighbours keep their order. With spread 0.06 and 7 trees, the spacing is 0.01 of
        // the width and the shift about 0.0013.
        const double x = (c.x + (t - 0.5) * c.spread + rng.range(-0.15, 0.15) * c.spread / c.count) * w;
        // The base is set at least a quarter of depth below the crest, so the tree stands on the
        // slope and does not float above the ridge line.
        const double gy = ridge.y(x, w, h) + rng.range(0.25, 1.0) * depth;
        // Trees in the middle of a cluster grow a little taller.
        const double bump = 1.0 - std::abs(t - 0.5) * 0.6;
        const double th = rng.range(minH, maxH) * bump;
        out.push_back({x, gy, th, rng.unit() < c.conifers});
    }
}

// Paints one layer's trees from far to near. The vector is taken by value, so sorting leaves the
// caller's list untouched.
void drawTrees(QPainter &p, std::vector<TreeSpec> trees, const Palette &round, const Palette &conifer,
               const QColor &bark, const QColor &shadow, Lcg &rng)
{
    std::sort(trees.begin(), trees.end(), [](const TreeSpec &a, const TreeSpec &b) {
        return a.groundY < b.groundY;
    });
    // All shadows go down before the first tree, otherwise the shadow of a nearer tree would
    // darken the trunk or crown of one behind it.
    for (const TreeSpec &t : trees)
        drawGroundShadow(p, t.x, t.groundY, t.h * 0.55, shadow);
    for (const TreeSpec &t : trees) {
        // Round trees are drawn at 0.9 of their listed height. They use one random value each and
        // conifers none, so the mix of kinds also affects later draws.
        if (t.conifer)
            drawConifer(p, t.x, t.groundY, t.h, conifer, bark);
        else
            drawRoundTree(p, t.x, t.groundY, t.h * 0.9, round, bark, rng);
    }
}

// top and bottom are image heights, not the bounds of the shape. Parts of the shape above or below
// that range keep the end colours, because Qt gradients extend their outer stops by default.
void fillLayer(QPainter &p, const QPainterPath &shape, double top, double bottom, const QColor &upper,
               const QColor &lower)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0.0, upper);
    g.setColorAt(1.0, lower);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);
}

// Soft light along the sunward crest of a hill layer.
void rimLight(QPainter &p, const QPainterPath &shape, const Ridge &ridge, double w, double h, const QColor &color,
              double thickness)
{
    p.save();
    p.setClipPath(shape);
    QPainterPath band;
    // The band follows the crest to the right and returns along the same curve moved down by
    // thickness, giving a strip of even vertical depth.
    band.moveTo(-10, ridge.y(-10, w, h));
    for (int x = -10; x <= int(w) + 10; x += 6)
        band.lineTo(x, ridge.y(x, w, h));
    for (int x = int(w) + 10; x >= -10; x -= 6)
        band.lineTo(x, ridge.y(x, w, h) + thickness);
    band.closeSubpath();
    // The strength varies across the image only, and peaks at 0.78 of the width, directly below
    // the sun.
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0.0, withAlpha(color, 0.0));
    g.setColorAt(0.55, withAlpha(color, 0.10));
    g.setColorAt(0.78, withAlpha(color, 0.35));
    g.setColorAt(1.0, withAlpha(color, 0.18));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(band);
    p.restore();
}

// Sizes are multiples of s. Five ellipses are merged and then cut off at cy + 0.2 s, which gives
// the cloud its flat underside; the widest ellipse alone would reach down to cy + 0.55 s.
void drawCloud(QPainter &p, double cx, double cy, double s, const QColor &top, const QColor &bottom)
{
    QPainterPath puffs;
    puffs.setFillRule(Qt::WindingFill);
    puffs.addEllipse(QPointF(cx, cy), 1.9 * s, 0.55 * s);
    puffs.addEllipse(QPointF(cx - 0.95 * s, cy - 0.18 * s), 0.62 * s, 0.5 * s);
    puffs.addEllipse(QPointF(cx - 0.2 * s, cy - 0.45 * s), 0.8 * s, 0.72 * s);
    puffs.addEllipse(QPointF(cx + 0.65 * s, cy - 0.3 * s), 0.62 * s, 0.55 * s);
    puffs.addEllipse(QPointF(cx + 1.3 * s, cy - 0.02 * s), 0.5 * s, 0.38 * s);
    QPainterPath cut;
    cut.addRect(QRectF(cx - 3 * s, cy - 2 * s, 6 * s, 2.2 * s));
    QPainterPath cloud = puffs.simplified().intersected(cut);

    QLinearGradient g(0, cy - 1.2 * s, 0, cy + 0.2 * s);
    g.setColorAt(0.0, top);
    g.setColorAt(0.55, top);
    g.setColorAt(1.0, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(cloud);
}

// Two arcs meet at (x, y), the body, with the wing tips s to either side. The pen stays set on
// return, so fills that follow must set their own pen, as the helpers here do.
void drawBird(QPainter &p, double x, double y, double s, const QColor &c)
{
    QPainterPath bird;
    bird.moveTo(x - s, y - s * 0.25);
    bird.quadTo(x - s * 0.45, y - s * 0.55, x, y);
    bird.quadTo(x + s * 0.45, y - s * 0.55, x + s, y - s * 0.3);
    // Below s of about 13.6 the line width stays at 1.5. At a height of 1080 that holds for all
    // three birds.
    QPen pen(c, std::max(1.5, s * 0.11), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(bird);
}

}  // namespace

// Paints strictly from back to front, each layer covering the lower part of the one before, so the
// blocks cannot be reordered. Positions are fractions of the size. One generator with a fixed seed
// is used from the far hills to the front trees, so an extra draw early on changes the layers
// after it.
QImage drawBackground(int width, int height)
{
    const double w = width;
    const double h = height;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. The opaque fill also keeps the finished picture
    // opaque, since everything after it is blended on top.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    Lcg rng(0x5EEDu);

    // Sky: clear blue overhead, warming to a pale glow at the horizon.
    const QColor skyTop(0x7f, 0xb6, 0xe0);
    const QColor skyMid(0xb4, 0xd8, 0xee);
    const QColor skyLow(0xe9, 0xf0, 0xe9);
    const QColor horizon(0xfb, 0xec, 0xd2);
    {
        QLinearGradient g(0, 0, 0, h * 0.62);
        g.setColorAt(0.0, skyTop);
        g.setColorAt(0.45, skyMid);
        g.setColorAt(0.8, skyLow);
        g.setColorAt(1.0, horizon);
        p.fillRect(QRectF(0, 0, w, h), g);
    }

    // Sun glow, upper right.
    const QPointF sun(w * 0.78, h * 0.30);
    {
        QRadialGradient g(sun, w * 0.48);
        g.setColorAt(0.0, QColor(255, 247, 222, 200));
        g.setColorAt(0.18, QColor(255, 240, 205, 110));
        g.setColorAt(0.5, QColor(255, 236, 200, 35));
        g.setColorAt(1.0, QColor(255, 236, 200, 0));
        p.fillRect(QRectF(0, 0, w, h), g);

        // The disc is solid out to 0.62 of its radius and drops quickly after that, which gives a
        // visible edge with a soft halo instead of a plain blur.
        QRadialGradient disc(sun, h * 0.07);
        disc.setColorAt(0.0, QColor(255, 253, 240, 255));
        disc.setColorAt(0.62, QColor(255, 250, 228, 255));
        disc.setColorAt(0.72, QColor(255, 244, 210, 120));
        disc.setColorAt(1.0, QColor(255, 240, 205, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        p.drawEllipse(sun, h * 0.07, h * 0.07);
    }

    // Clouds.
    {
        const QColor top(255, 255, 255, 235);
        const QColor bottom(0xe4, 0xea, 0xf4, 215);
        drawCloud(p, w * 0.16, h * 0.17, h * 0.075, top, bottom);
        drawCloud(p, w * 0.43, h * 0.09, h * 0.05, withAlpha(top, 0.8), withAlpha(bottom, 0.7));
        drawCloud(p, w * 0.60, h * 0.25, h * 0.045, withAlpha(top, 0.75), withAlpha(bottom, 0.65));
        drawCloud(p, w * 0.92, h * 0.14, h * 0.06, withAlpha(top, 0.85), withAlpha(bottom, 0.75));
        drawCloud(p, w * 0.30, h * 0.36, h * 0.035, withAlpha(top, 0.6), withAlpha(bottom, 0.5));
    }

    // Birds, small and far.
    {
        const QColor c(0x4a, 0x5d, 0x72, 170);
        drawBird(p, w * 0.66, h * 0.18, h * 0.012, c);
        drawBird(p, w * 0.685, h * 0.205, h * 0.009, c);
        drawBird(p, w * 0.645, h * 0.215, h * 0.008, c);
    }

    const QColor haze(0xdf, 0xea, 0xe6);
    const QColor bark(0x6b, 0x4f, 0x3a);

    // Layer 0: distant blue mountains.
    const Ridge mountains{0.50,
                          {{0.045, 1.3, 0.4}, {0.02, 3.1, 1.7}, {0.009, 7.3, 0.2}, {0.004, 13.0, 2.1}}};
    {
        const QPainterPath shape = ridgePath(mountains, w, h);
        fillLayer(p, shape, h * 0.43, h * 0.62, QColor(0xa9, 0xc2, 0xd4), QColor(0xc9, 0xda, 0xdc));
        rimLight(p, shape, mountains, w, h, QColor(255, 250, 235), h * 0.05);
        // Morning mist in the valleys.
        QLinearGradient mist(0, h * 0.52, 0, h * 0.60);
        mist.setColorAt(0.0, withAlpha(horizon, 0.0));
        mist.setColorAt(1.0, withAlpha(horizon, 0.55));
        // The mist rectangle ends abruptly at 0.62 h. The far ridge never lies lower than 0.575 +
        // 0.038 = 0.613 h, so the hills painted next hide that edge.
        p.fillRect(QRectF(0, h * 0.52, w, h * 0.1), mist);
    }

    // Layer 1: far hills.
    const Ridge far{0.575, {{0.022, 1.7, 2.3}, {0.012, 3.6, 0.9}, {0.004, 8.0, 1.1}}};
    {
        const QPainterPath shape = ridgePath(far, w, h);
        fillLayer(p, shape, h * 0.54, h * 0.68, QColor(0xa6, 0xc8, 0xae), QColor(0xb8, 0xd2, 0xb2));
        rimLight(p, shape, far, w, h, QColor(255, 248, 225), h * 0.03);
        const Palette round = hazed({QColor(0x5d, 0x8e, 0x62), QColor(0x74, 0xa5, 0x72), QColor(0x9a, 0xc4, 0x86)},
                                    haze, 0.55);
        const Palette con = hazed({QColor(0x3f, 0x70, 0x52), QColor(0x55, 0x88, 0x62), QColor(0x78, 0xa8, 0x7c)},
                                  haze, 0.55);
        std::vector<TreeSpec> trees;
        // Tree heights carry the perspective: 2 to 3% of the image height here, up to 5% on the
        // middle hills, up to 9% on the meadow and up to 30% on the near slopes, before the
        // adjustments made while planting and drawing.
        plantCluster(trees, {0.07, 0.06, 7, 0.5}, far, w, h, h * 0.020, h * 0.028, h * 0.012, rng);
        plantCluster(trees, {0.30, 0.04, 5, 0.6}, far, w, h, h * 0.018, h * 0.026, h * 0.010, rng);
        plantCluster(trees, {0.62, 0.05, 6, 0.4}, far, w, h, h * 0.018, h * 0.026, h * 0.012, rng);
        plantCluster(trees, {0.90, 0.07, 8, 0.5}, far, w, h, h * 0.020, h * 0.028, h * 0.012, rng);
        // The bark is hazed by the same 0.55 as the leaves, so trunks do not stand out from their
        // crowns at this distance.
        drawTrees(p, trees, round, con, mix(bark, haze, 0.55), QColor(0x40, 0x60, 0x50), rng);
    }

    // Layer 2: middle hills.
    const Ridge middle{0.635, {{0.028, 1.1, 0.6}, {0.014, 2.7, 2.6}, {0.005, 6.2, 0.3}}};
    {
        const QPainterPath shape = ridgePath(middle, w, h);
        fillLayer(p, shape, h * 0.58, h * 0.76, QColor(0x95, 0xc4, 0x86), QColor(0x8d, 0xbb, 0x7d));
        rimLight(p, shape, middle, w, h, QColor(255, 246, 215), h * 0.035);
        const Palette round = hazed({QColor(0x4c, 0x84, 0x4c), QColor(0x66, 0x9e, 0x5a), QColor(0x93, 0xc2, 0x73)},
                                    haze, 0.32);
        const Palette con = hazed({QColor(0x2f, 0x64, 0x45), QColor(0x45, 0x7d, 0x54), QColor(0x6d, 0xa3, 0x6d)},
                                  haze, 0.32);
        std::vector<TreeSpec> trees;
        plantCluster(trees, {0.17, 0.07, 6, 0.3}, middle, w, h, h * 0.036, h * 0.05, h * 0.02, rng);
        plantCluster(trees, {0.75, 0.06, 5, 0.5}, middle, w, h, h * 0.034, h * 0.048, h * 0.02, rng);
        plantCluster(trees, {0.97, 0.05, 4, 0.7}, middle, w, h, h * 0.036, h * 0.05, h * 0.02, rng);
        drawTrees(p, trees, round, con, mix(bark, haze, 0.3), QColor(0x30, 0x55, 0x38), rng);
    }

    // Layer 3: the meadow with the river.
    const Ridge meadow{0.705, {{0.016, 0.9, 2.0}, {0.008, 2.3, 0.4}, {0.003, 5.0, 1.4}}};
    {
        const QPainterPath shape = ridgePath(meadow, w, h);
        fillLayer(p, shape, h * 0.66, h, QColor(0x86, 0xbf, 0x6c), QColor(0x6a, 0xa8, 0x55));
        rimLight(p, shape, meadow, w, h, QColor(255, 246, 210), h * 0.03);

        // River: a centre line that winds towards the viewer and widens.
        const double sx = w * 0.455;
        const double sy = meadow.y(sx, w, h) - h * 0.01;  // starts beyond the crest
        auto centre = [&](double t) {
            // Cubic Bezier from the source to the bottom edge.
            const QPointF p0(sx, sy), p1(w * 0.61, sy + h * 0.06), p2(w * 0.33, h * 0.82), p3(w * 0.47, h * 1.12);
            const double u = 1 - t;
            // The control points get steadily lower, so the curve always runs down the image. It
            // ends at 1.12 h, below the canvas, which keeps the river's blunt end out of view.
            return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        };
        // The exponent keeps the far part narrow and widens the river late: half the width is
        // 0.002 h at the source, about 0.036 h at t = 0.5 and 0.112 h at t = 1.
        auto halfWidth = [&](double t) { return h * (0.002 + 0.11 * std::pow(t, 1.7)); };
        QPainterPath river;
        const int steps = 200;
        std::vector<QPointF> left, right;
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const QPointF c = centre(t);
            // The direction comes from two points close to t on either side. At the ends the
            // clamping makes this a one-sided difference. The length cannot be zero for a
            // non-empty image, because the curve keeps descending, so the division below is valid.
            const QPointF d = centre(std::min(1.0, t + 0.002)) - centre(std::max(0.0, t - 0.002));
            const double len = std::hypot(d.x(), d.y());
            const QPointF n(-d.y() / len, d.x() / len);
            // Perspective: the river is seen at a low angle, so flatten the normal.
            const QPointF nn(n.x(), n.y() * 0.35);
            const double hw = halfWidth(t);
            left.push_back(c + nn * hw);
            right.push_back(c - nn * hw);
        }
        river.moveTo(left.front());
        for (const QPointF &pt : left)
            river.lineTo(pt);
        // The right bank is walked backwards so the outline goes down one side and up the other.
        // Walking it forwards would make the outline cross itself.
        for (auto it = right.rbegin(); it != right.rend(); ++it)
            river.lineTo(*it);
        river.closeSubpath();

        // The river comes over the crest of the meadow, so keep it on the meadow.
        p.save();
        p.setClipPath(shape);
        // Soft grassy bank, then the water.
        p.setPen(QPen(QColor(0xc6, 0xdc, 0x9a), h * 0.007, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The stroke is centred on the outline and the water is painted over its inner half, so
        // about 0.0035 h of bank stays visible on each side.
        p.drawPath(river);
        QLinearGradient water(0, sy, 0, h);
        water.setColorAt(0.0, QColor(0xe8, 0xf0, 0xee));
        water.setColorAt(0.25, QColor(0xb3, 0xd7, 0xe6));
        water.setColorAt(1.0, QColor(0x6f, 0xac, 0xd0));
        p.setPen(Qt::NoPen);
        p.setBrush(water);
        p.drawPath(river);

        // Glints of sky on the water.
        p.save();
        // IntersectClip adds the river to the meadow clip. The default would replace that clip and
        // let glints appear above the crest.
        p.setClipPath(river, Qt::IntersectClip);
        p.setPen(QPen(QColor(255, 255, 255, 120), h * 0.003, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 9; ++i) {
            const double t = 0.25 + 0.08 * i + rng.range(-0.02, 0.02);
            if (t > 1.0)
                break;
            const QPointF c = centre(t);
            const double hw = halfWidth(t);
            // A glint reaches at most 0.4 + 0.25 = 0.65 of the half width from the centre line, so
            // it keeps clear of the banks and grows as the river widens.
            const double off = rng.range(-0.4, 0.4) * hw;
            p.drawLine(QPointF(c.x() + off - hw * 0.25, c.y()), QPointF(c.x() + off + hw * 0.25, c.y()));
        }
        p.restore();
        // The meadow clip has to be gone before the trees are drawn, because their crowns rise
        // above the crest and would be cut off.
        p.restore();

        const Palette round{QColor(0x3f, 0x7a, 0x40), QColor(0x57, 0x95, 0x4b), QColor(0x8c, 0xc0, 0x62)};
        const Palette con{QColor(0x25, 0x5c, 0x3d), QColor(0x3a, 0x77, 0x4b), QColor(0x64, 0x9e, 0x62)};
        std::vector<TreeSpec> trees;
        plantCluster(trees, {0.05, 0.07, 5, 0.4}, meadow, w, h, h * 0.07, h * 0.09, h * 0.03, rng);
        plantCluster(trees, {0.27, 0.05, 3, 0.0}, meadow, w, h, h * 0.06, h * 0.08, h * 0.025, rng);
        plantCluster(trees, {0.64, 0.05, 4, 0.5}, meadow, w, h, h * 0.065, h * 0.085, h * 0.03, rng);
        plantCluster(trees, {0.84, 0.04, 3, 0.0}, meadow, w, h, h * 0.06, h * 0.08, h * 0.03, rng);
        drawTrees(p, trees, round, con, bark, QColor(0x24, 0x48, 0x28), rng);
    }

    // Layer 4: near slopes framing the view on both sides.
    {
        // The two slopes meet the bottom edge at 0.43 w and 0.60 w, leaving a gap where the river
        // and meadow remain visible.
        QPainterPath leftHill;
        leftHill.moveTo(-10, h * 0.76);
        leftHill.cubicTo(w * 0.12, h * 0.74, w * 0.25, h * 0.80, w * 0.36, h * 0.90);
        leftHill.cubicTo(w * 0.40, h * 0.94, w * 0.42, h * 0.98, w * 0.43, h + 10);
        leftHill.lineTo(-10, h + 10);
        leftHill.closeSubpath();

        QPainterPath rightHill;
        rightHill.moveTo(w + 10, h * 0.73);
        rightHill.cubicTo(w * 0.90, h * 0.72, w * 0.78, h * 0.80, w * 0.68, h * 0.90);
        rightHill.cubicTo(w * 0.64, h * 0.94, w * 0.61, h * 0.98, w * 0.60, h + 10);
        rightHill.lineTo(w + 10, h + 10);
        rightHill.closeSubpath();

        // Iterating over pointers avoids copying the paths, and both slopes share one gradient, so
        // equal heights get equal colours.
        for (const QPainterPath *hill : {&leftHill, &rightHill}) {
            QLinearGradient g(0, h * 0.72, 0, h);
            g.setColorAt(0.0, QColor(0x6f, 0xae, 0x55));
            g.setColorAt(1.0, QColor(0x4a, 0x8c, 0x40));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(*hill);
        }
        // Sunlit crest on the right-hand slope, gentle light on the left one.
        p.save();
        p.setClipPath(rightHill);
        QRadialGradient glow(QPointF(w * 0.95, h * 0.72), w * 0.3);
        glow.setColorAt(0.0, QColor(255, 245, 200, 70));
        glow.setColorAt(1.0, QColor(255, 245, 200, 0));
        p.fillRect(QRectF(0, 0, w, h), glow);
        p.restore();
        p.save();
        p.setClipPath(leftHill);
        QLinearGradient edge(0, h * 0.74, 0, h * 0.80);
        edge.setColorAt(0.0, QColor(255, 245, 205, 60));
        edge.setColorAt(1.0, QColor(255, 245, 205, 0));
        p.fillRect(QRectF(0, 0, w, h), edge);
        p.restore();

        const Palette round{QColor(0x2f, 0x66, 0x33), QColor(0x46, 0x83, 0x3e), QColor(0x7c, 0xb5, 0x52)};
        const Palette con{QColor(0x1c, 0x4d, 0x33), QColor(0x2e, 0x69, 0x42), QColor(0x58, 0x93, 0x58)};
        std::vector<TreeSpec> trees;
        // These trees are placed by hand, each base chosen to sit on its slope. The tallest stand
        // near the image borders and the heights fall towards the centre, which stays open.
        trees.push_back({w * 0.035, h * 0.80, h * 0.30, true});
        trees.push_back({w * 0.085, h * 0.82, h * 0.22, false});
        trees.push_back({w * 0.135, h * 0.795, h * 0.17, true});
        trees.push_back({w * 0.185, h * 0.80, h * 0.12, false});
        trees.push_back({w * 0.905, h * 0.775, h * 0.20, false});
        trees.push_back({w * 0.955, h * 0.795, h * 0.27, true});
        trees.push_back({w * 0.855, h * 0.79, h * 0.13, true});
        drawTrees(p, trees, round, con, darker(bark, 0.1), QColor(0x1d, 0x3c, 0x20), rng);

        // Low bushes along the slopes.
        const Palette bush{QColor(0x3a, 0x74, 0x38), QColor(0x52, 0x8f, 0x44), QColor(0x85, 0xbc, 0x5c)};
        // Each row holds x as a fraction of the width, then the ground line and the radius as
        // fractions of the height.
        const double bushes[][3] = {{0.24, 0.835, 0.035}, {0.275, 0.85, 0.028}, {0.80, 0.83, 0.032},
                                    {0.765, 0.85, 0.026}, {0.32, 0.92, 0.03}};
        for (const auto &b : bushes) {
            const double bx = w * b[0], by = h * b[1], r = h * b[2];
            drawGroundShadow(p, bx, by, r * 2.2, QColor(0x1d, 0x3c, 0x20));
            QPainterPath shape;
            shape.setFillRule(Qt::WindingFill);
            shape.addEllipse(QPointF(bx - r * 0.6, by - r * 0.45), r * 0.7, r * 0.6);
            shape.addEllipse(QPointF(bx + r * 0.1, by - r * 0.7), r * 0.8, r * 0.75);
            shape.addEllipse(QPointF(bx + r * 0.8, by - r * 0.4), r * 0.6, r * 0.5);
            QPainterPath ground;
            // This rectangle is the part to keep, ending exactly at the ground line. The lobes
            // reach up to 0.15 r below it, and cutting them there gives the bush a flat base.
            ground.addRect(QRectF(bx - 3 * r, by - 3 * r, 6 * r, 3 * r));
            shape = shape.simplified().intersected(ground);
            QLinearGradient g(0, by - r * 1.4, 0, by);
            g.setColorAt(0.0, bush.base);
            g.setColorAt(0.55, bush.base);
            g.setColorAt(1.0, bush.shade);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(shape);
            p.save();
            p.setClipPath(shape);
            p.setBrush(bush.light);
            p.drawEllipse(QPointF(bx + r * 0.5, by - r * 1.15), r * 0.7, r * 0.45);
            p.restore();
        }
    }

    // A faint overall warmth from the sun and a very light vignette keep
    // the picture soft behind the panels.
    {
        QLinearGradient warm(w, 0, 0, h);
        warm.setColorAt(0.0, QColor(255, 236, 200, 28));
        warm.setColorAt(1.0, QColor(255, 236, 200, 0));
        p.fillRect(QRectF(0, 0, w, h), warm);

        QRadialGradient vig(QPointF(w * 0.5, h * 0.45), w * 0.75);
        // With the first stop at 0.6 the darkening starts 0.45 w from the centre, so the middle of
        // the picture is left unchanged.
        vig.setColorAt(0.6, QColor(20, 40, 60, 0));
        vig.setColorAt(1.0, QColor(20, 40, 60, 40));
        p.fillRect(QRectF(0, 0, w, h), vig);
    }

    // The painter must let go of the image before it is handed to the caller, while p itself would
    // otherwise live until the function's scope ends.
    p.end();
    return image;
}

}  // namespace imagegen
