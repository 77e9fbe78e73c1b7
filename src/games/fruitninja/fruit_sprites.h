#pragma once

#include "ui/game/game_scene.h"

#include <QCache>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QString>

namespace velandoria {

// The fruit game's pictures: a piece on its gradient (plain, or outlined as one the
// collected keys could still become), drawn by the scene as a unit, and the pictures
// drawn over the units, each drawn once: a slash's text with its shadow, a particle and
// the combo banner. Each sprite is centred on the point it is drawn at.
//
// Slash texts are kept for the texts in use, up to a limit: a long game meets every text
// of the pools, and keeping all of them would hold megabytes. The least recently used one
// goes first.
class FruitSprites
{
public:
    // More than a screen shows at once: a slash lasts 600 ms.
    static constexpr int slashTextLimit = 8;

    struct Sprite {
        QPixmap pixmap;
        QPointF offset; // from the centre to the pixmap's top-left corner, logical px
        QRectF body;    // the box or text itself, without glow or shadow, around the centre

        QRectF rectAt(QPointF centre) const;
    };

    // A piece's drawing, its bounds from the picture's top-left corner, which lies at
    // `offset` from the piece's centre.
    struct Piece {
        QPointF offset;
        GameScene::UnitDrawing drawing;
    };

    explicit FruitSprites(qreal devicePixelRatio = 1);

    void setDevicePixelRatio(qreal ratio);

    Piece fruit(const QString &text, int color, bool outlined) const;
    const Sprite &slashText(const QString &text);
    const Sprite &particle();
    // The banner for a combo count.
    const Sprite &comboBanner(int combo);

    // The box of a piece without its glow, centred on the origin.
    QRectF fruitBox(const QString &text) const;
    // The key hint a piece shows in its top-right corner: the key value that types a
    // text the font draws like another text of the pools ("W" on "ဝ", "0" on "၀"); empty
    // for any other text.
    static QString keyHint(const QString &text);
    // The texts of the pools that look alike in the font, given a hint each.
    static const QList<QStringView> &lookAlikes();
    // The font a piece's text is drawn in.
    static QFont wordFont();

    int cachedSlashTexts() const { return int(m_slashTexts.size()); }

private:
    // The sprite under `key`, made with `render` when missing; the cache drops its least
    // recently used one to make room.
    template<typename Render>
    static const Sprite &keep(QCache<QString, Sprite> &kept, const QString &key, Render render);

    Sprite renderSlashText(const QString &text) const;
    Sprite renderParticle() const;
    Sprite renderBanner(int combo) const;

    qreal m_ratio;
    QCache<QString, Sprite> m_slashTexts{slashTextLimit};
    Sprite m_particle;
    int m_bannerCombo = -1;
    Sprite m_banner;
};

} // namespace velandoria
