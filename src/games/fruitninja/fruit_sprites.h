#pragma once

#include <QCache>
#include <QPixmap>
#include <QPointF>
#include <QString>

namespace velandoria {

// The fruit game's moving pictures, each drawn once and then only moved: a piece on its
// gradient (plain, or outlined as one the collected keys could still become), a slash's
// text with its shadow, a particle and the combo banner. Each sprite is centred on the
// point it is drawn at; `reach` is how far it extends from that point.
//
// Pieces and slash texts are kept for the texts, colours and outlines in use, up to a
// limit each: a long game meets every text of the pools in every colour, and keeping all
// of them would hold tens of megabytes. The least recently used one goes first.
class FruitSprites
{
public:
    // More than a screen shows at once: at most about 16 pieces fly (one every 250 ms at the
    // fastest, for some 4 s), a few of them outlined, and a slash lasts 600 ms.
    static constexpr int pieceLimit = 32;
    static constexpr int slashTextLimit = 8;

    struct Sprite {
        QPixmap pixmap;
        QPointF offset; // from the centre to the pixmap's top-left corner, logical px
        QRectF body;    // the box or text itself, without glow or shadow, around the centre

        QRectF rectAt(QPointF centre) const;
    };

    explicit FruitSprites(qreal devicePixelRatio = 1);

    void setDevicePixelRatio(qreal ratio);

    const Sprite &fruit(const QString &text, int color, bool outlined);
    const Sprite &slashText(const QString &text);
    const Sprite &particle();
    // The banner for a combo count.
    const Sprite &comboBanner(int combo);

    // The box of a piece without its glow, centred on the origin.
    QRectF fruitBox(const QString &text) const;

    int cachedPieces() const { return int(m_fruits.size()); }
    int cachedSlashTexts() const { return int(m_slashTexts.size()); }

private:
    // The sprite under `key`, made with `render` when missing; the cache drops its least
    // recently used one to make room.
    template<typename Render>
    static const Sprite &keep(QCache<QString, Sprite> &kept, const QString &key, Render render);

    Sprite renderFruit(const QString &text, int color, bool outlined) const;
    Sprite renderSlashText(const QString &text) const;
    Sprite renderParticle() const;
    Sprite renderBanner(int combo) const;

    qreal m_ratio;
    QCache<QString, Sprite> m_fruits{pieceLimit};
    QCache<QString, Sprite> m_slashTexts{slashTextLimit};
    Sprite m_particle;
    int m_bannerCombo = -1;
    Sprite m_banner;
};

} // namespace velandoria
