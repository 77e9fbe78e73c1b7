#pragma once

#include "games/underwater/underwater_game.h"
#include "ui/game/game_scene.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <map>
#include <memory>

class QPainter;

namespace velandoria {

class GlyphShaper;

// An animal's figure: its label centred at the top, its body centred at the bottom.
// Large is the look from a 1280 px wide window on.
QSize seaBodySize(bool large);
// The word's size: smaller for a word of more than 7 UTF-16 code units.
qreal seaWordSize(QStringView word, bool large);
// Each character's colour, token by token: typed, the next one, the ones after it.
QList<QRgb> seaWordColours(const QStringList &tokens, int progress);

inline constexpr QRgb seaTypedColour = 0xff059669;
inline constexpr QRgb seaNextColour = 0xff0f172a;
inline constexpr QRgb seaLaterColour = 0xff64748b;

// The body drawn on its 180 × 96 canvas, fitted into `rect` keeping its proportions.
void paintSeaBody(QPainter &painter, const QRectF &rect, SeaVariant variant, const SeaPalette &palette);

// Draws animal figures for the scene, which draws each into a pixmap once and moves that.
// The bodies are drawn once per variant, palette, size and pixel ratio and kept; the word
// is shaped once per drawing, so its owner asks for a new drawing only when the animal's
// label changes (a token typed, the target moving on).
class SeaAnimalArt
{
public:
    SeaAnimalArt();
    ~SeaAnimalArt();
    SeaAnimalArt(const SeaAnimalArt &) = delete;
    SeaAnimalArt &operator=(const SeaAnimalArt &) = delete;

    // The figure with its origin at its top centre. Its bounds hold the label's shadow and
    // a label wider than the figure. The drawing uses this object: it must outlive it.
    GameScene::UnitDrawing figure(const SeaAnimal &animal, bool target, bool large);
    const QPixmap &body(SeaVariant variant, int colorIndex, bool large, qreal pixelRatio);

    int bodiesDrawn() const { return m_bodiesDrawn; }

private:
    const GlyphShaper &shaper(qreal size);
    const QImage &labelShadow(const BoxStyle &style, qreal height, qreal pixelRatio);
    void paintLabelBox(QPainter &painter, const QRectF &label, const BoxStyle &style);

    std::map<qreal, std::unique_ptr<GlyphShaper>> m_shapers;
    QHash<QString, QPixmap> m_bodies;
    QHash<QString, QImage> m_labelShadows;
    int m_bodiesDrawn = 0;
};

} // namespace velandoria
