#pragma once

#include "games/bird/bird_game.h"
#include "ui/game/game_scene.h"
#include "ui/game/width_step.h"

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace velandoria {

// The sizes of a bird unit (a bird under its balloon) for a width step, in px.
struct BirdUnitGeometry {
    QSizeF unit;
    QSizeF balloon;
    qreal highlightWidth;
    qreal highlightTop;
    qreal dotTop;
    qreal characterTop;
    qreal characterSize;      // one code point
    qreal smallCharacterSize; // more than one
    qreal knotTop;
    qreal stringTop;
    qreal stringLength;
    QSizeF bird;
};
BirdUnitGeometry birdUnitGeometry(WidthStep step);

// Draws a bird unit with the painter's origin at the unit's top centre: the balloon with
// its highlights and character, the knot, the string and the bird.
void paintBirdUnit(QPainter &painter, const QString &character, const BalloonColors &colors,
                   const BirdUnitGeometry &geometry);
// The unit as the scene draws it, placed at (x, y) = (centre, top); its bounds hold the
// balloon's shadow.
GameScene::UnitDrawing birdUnitDrawing(const Bird &bird, WidthStep step);

// The bird alone, a drawing of 120 x 80 units fitted into `box`, facing left.
void paintBird(QPainter &painter, const QRectF &box);

// The sky's clouds inside the field `inner`.
void paintBirdClouds(QPainter &painter, const QRectF &inner);

} // namespace velandoria
