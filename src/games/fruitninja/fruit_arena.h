#pragma once

#include "games/fruitninja/fruit_sprites.h"
#include "ui/game/game_scene.h"

#include <QHash>
#include <QRegion>

namespace velandoria {

class FruitNinja;
struct Fruit;
struct Slash;

// fn-arena: the dark playing field with its background dots, the flying pieces, the
// slashes with their particles and the combo banner. The pieces are the scene's units;
// the slashes and the banner are drawn over them. Each shown frame repaints only where
// things were and now are.
class FruitArena : public GameScene
{
    Q_OBJECT
public:
    explicit FruitArena(const FruitNinja &game, QWidget *parent = nullptr);

    // Shows the game as it stands at `nowMs` (the time slashes and the banner animate by).
    void showFrame(qint64 nowMs);

    // The height the pieces fly in: inside the 2 px border.
    double innerHeight() const;

    // Where things are drawn now, in the arena's coordinates: a point in the game's
    // units (percent of the inner width, px from the inner top), a piece's centre and box.
    QPointF arenaPoint(double xPercent, double yPx) const;
    QPointF fruitCentre(const Fruit &fruit) const;
    QRectF fruitBox(const Fruit &fruit);
    QRectF bannerRect();
    bool bannerShown() const;
    // A slash's look at an age: its text's scale and opacity (slashFade), and its
    // particles' scale, opacity and share of the way out to their offsets (particleFly).
    struct SlashFrame {
        qreal scale;
        qreal opacity;
        qreal particleScale;
        qreal particleOpacity;
        qreal particleTravel; // 0..1 of the way to the particle's offset
    };
    static SlashFrame slashFrame(qint64 ageMs);
    // What the last frame asked to repaint.
    const QRegion &lastDirty() const { return m_lastDirty; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void innerHeightChanged(double height);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // What a piece's unit shows, and where its picture lies from the piece's centre.
    struct PieceLook {
        QString text;
        int color = 0;
        bool outlined = false;
        QPointF offset;
    };
    void paintBackdrop(QPainter &painter, const QRectF &box);
    void paintOverlay(QPainter &painter, const QRegion &dirty);
    QRect slashBounds(const Slash &slash);
    QRect bannerBounds();
    qreal bannerLift() const;

    const FruitNinja &m_game;
    FruitSprites m_sprites;
    qint64 m_now = 0;
    QHash<int, PieceLook> m_pieces;
    QHash<int, QRect> m_slashRects;
    QRect m_bannerRect;
    QRegion m_lastDirty;
};

} // namespace velandoria
