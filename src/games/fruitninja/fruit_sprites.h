#pragma once

#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QString>

namespace velandoria {

// The fruit game's moving pictures, each drawn once and then only moved: a piece on its
// gradient (plain, or outlined as one the collected keys could still become), a slash's
// text with its shadow, a particle and the combo banner. Each sprite is centred on the
// point it is drawn at; `reach` is how far it extends from that point.
class FruitSprites
{
public:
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

private:
    Sprite renderFruit(const QString &text, int color, bool outlined) const;
    Sprite renderSlashText(const QString &text) const;
    Sprite renderParticle() const;
    Sprite renderBanner(int combo) const;

    qreal m_ratio;
    QHash<QString, Sprite> m_fruits;
    QHash<QString, Sprite> m_slashTexts;
    Sprite m_particle;
    int m_bannerCombo = -1;
    Sprite m_banner;
};

} // namespace velandoria
