/*
 * Draws the birds, their balloons and the clouds. birdUnitDrawing() picks the sizes for a width
 * step and returns bounds with a closure that calls paintBirdUnit(), which draws the unit back to
 * front and ends with paintBird(). paintBird() and paintBirdClouds() restore the painter;
 * paintBirdUnit() leaves its pen and brush changed.
 */
#include "games/bird/bird_drawing.h"

#include "ui/paint/box_painter.h"
#include "ui/text/fonts.h"
#include "ui/theme/game_looks.h"
#include "ui/text/karen_line.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velandoria {

namespace {

QPen outline(unsigned rgb, qreal width)
{
    QPen pen(hexColor(rgb), width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

QColor white(qreal alpha)
{
    return rgbaColor(255, 255, 255, alpha);
}

} // namespace

BirdUnitGeometry birdUnitGeometry(WidthStep step)
{
    switch (step) {
    case WidthStep::From1536:
        return {{96, 186}, {82, 102}, 32, 16, 28, 20, 56, 42, 98, 105, 50, {96, 68}};
    case WidthStep::From1280:
        return {{88, 170}, {74, 94}, 32, 16, 28, 20, 50, 38, 90, 98, 44, {88, 62}};
    case WidthStep::Base:
        break;
    }
    return {{78, 152}, {66, 84}, 28, 12, 24, 16, 44, 32, 81, 88, 38, {78, 56}};
}

void paintBird(QPainter &p, const QRectF &box)
{
    // The smaller ratio keeps the whole drawing inside the box undistorted. A 78 x 56 box gives
    // min(0.65, 0.7) = 0.65, so the bird is 78 x 52 with 2 px free above and below.
    const qreal scale = std::min(box.width() / 120, box.height() / 80);
    p.save();
    p.translate(box.center().x() - 60 * scale, box.center().y() - 40 * scale);
    p.scale(scale, scale);
    const QColor feather = hexColor(0xf8fafc);
    // Body, head, eye, beak, wing and crest, in that order.
    p.setPen(outline(0x1f2937, 4));
    p.setBrush(feather);
    p.drawEllipse(QPointF(56, 48), 42, 27);
    p.drawEllipse(QPointF(32, 43), 15, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(hexColor(0x111827));
    p.drawEllipse(QPointF(34, 42), 6, 6);
    p.setBrush(feather);
    p.drawEllipse(QPointF(35.5, 40.5), 2.5, 2.5);
    p.setPen(outline(0x1f2937, 3));
    p.setBrush(hexColor(0xfacc15));
    p.drawPolygon(QPolygonF{QPointF(12, 47), QPointF(24, 40), QPointF(24, 53)});
    QPainterPath wing(QPointF(74, 39));
    wing.quadTo(QPointF(92, 22), QPointF(108, 36));
    wing.quadTo(QPointF(94, 50), QPointF(74, 49));
    wing.closeSubpath();
    p.setPen(outline(0x1f2937, 4));
    p.setBrush(feather);
    p.drawPath(wing);
    QPainterPath crest(QPointF(44, 20));
    crest.quadTo(QPointF(52, 8), QPointF(60, 20));
    crest.lineTo(56, 28);
    crest.lineTo(47, 28);
    crest.closeSubpath();
    p.setPen(outline(0x1f2937, 3));
    p.setBrush(hexColor(0xef4444));
    p.drawPath(crest);
    p.restore();
}

void paintBirdUnit(QPainter &p, const QString &character, const BalloonColors &colors, const BirdUnitGeometry &g)
{
    const qreal half = g.unit.width() / 2;
    // The string and the knot, under the balloon's shadow.
    p.fillRect(QRectF(-1, g.stringTop, 2, g.stringLength), rgbaColor(148, 163, 184, 0.8));
    const QRectF balloon(-g.balloon.width() / 2, 0, g.balloon.width(), g.balloon.height());
    BoxStyle box;
    box.gradient = Gradient{180, {hexColor(colors.top), hexColor(colors.bottom)}};
    box.border = hexColor(colors.outline);
    box.borderWidth = 3;
    box.radius = Radii(40, 40, 34, 34);
    box.shadows = shadowMedium();
    paintBox(p, balloon, box);
    p.setPen(Qt::NoPen);
    p.setBrush(white(0.35));
    p.drawEllipse(QRectF(balloon.left() + g.balloon.width() * 0.18, g.highlightTop, g.highlightWidth, 10));
    p.setBrush(white(0.4));
    p.drawEllipse(QRectF(balloon.left() + g.balloon.width() * 0.2, g.dotTop, 8, 8));
    // size() counts UTF-16 units, one for each Myanmar code point, so a letter with a mark has
    // size 2 and gets the smaller font.
    const qreal size = character.size() > 1 ? g.smallCharacterSize : g.characterSize;
    const KarenLine text(character, karenFont(size, 900));
    text.drawCentred(p, QRectF(balloon.left(), g.characterTop, balloon.width(), size), hexColor(0x0f172a));
    QPolygonF knot{QPointF(-3, g.knotTop), QPointF(3, g.knotTop), QPointF(6, g.knotTop + 7),
                   QPointF(-6, g.knotTop + 7)};
    p.setBrush(rgbaColor(100, 116, 139, 0.5));
    p.drawPolygon(knot);
    // Drawn last to cover the string's lower end: at the base step the string ends at 88 + 38 =
    // 126, while the bird's box starts at 152 - 56 = 96.
    paintBird(p, QRectF(-half, g.unit.height() - g.bird.height(), g.bird.width(), g.bird.height()));
}

GameScene::UnitDrawing birdUnitDrawing(const Bird &bird, WidthStep step)
{
    const BirdUnitGeometry g = birdUnitGeometry(step);
    const qreal reach = shadowReach(shadowMedium());
    // The origin is the unit's top centre, so the left edge is minus half the width; the shadow's
    // reach is added on all four sides.
    const QRectF bounds(-g.unit.width() / 2 - reach, -reach, g.unit.width() + 2 * reach,
                        g.unit.height() + 2 * reach);
    const BalloonColors colors = balloonPalette[std::size_t(bird.color)];
    // The closure runs after this call returns, so it owns copies; a reference to the bird would
    // dangle once the game removes it.
    return {bounds, [character = bird.character, colors, g](QPainter &p) { paintBirdUnit(p, character, colors, g); }};
}

void paintBirdClouds(QPainter &p, const QRectF &inner)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (const BirdCloud &cloud : birdClouds) {
        // With fromRight the left edge is worked out from the other side: in a field 640 wide the
        // third cloud starts at 640 - 56 - 112 = 472.
        const qreal left = cloud.fromRight ? inner.width() - cloud.left - cloud.width : cloud.left;
        const QRectF oval(inner.left() + left, inner.top() + cloud.top, cloud.width, cloud.height);
        // Softened by a one-pixel fringe at half the strength; the inner oval tops the
        // fringe up to the cloud's own opacity.
        const qreal fringe = cloud.opacity / 2;
        p.setBrush(white(fringe));
        p.drawEllipse(oval.adjusted(-1, -1, 1, 1));
        // Where both ovals overlap they must add up to the opacity. For 0.30 the fringe is 0.15
        // and the inner oval 0.15 / 0.85 = 0.176, giving 1 - 0.85 x 0.824 = 0.30.
        p.setBrush(white(fringe / (1 - fringe)));
        p.drawEllipse(oval.adjusted(1, 1, -1, -1));
    }
    p.restore();
}

} // namespace velandoria
