/*
 * Draws the fruit game's pictures around the origin, so that a sprite's offset leads from the
 * point it is drawn at to the picture's top-left corner, with glow or shadow lying outside the
 * body. Pieces are returned as painting functions and not kept here. Slash texts, the particle and
 * the latest banner are rendered to pixmaps on first use and reused; they depend on the device
 * pixel ratio, so setDevicePixelRatio() discards them. The references handed out last only until
 * the sprite behind them is evicted or replaced.
 */
#include "games/fruitninja/fruit_sprites.h"

#include "games/fruitninja/fruit_ninja.h"
#include "keyboard/karen_layout.h"
#include "ui/paint/box_painter.h"
#include "ui/text/fonts.h"
#include "ui/theme/game_looks.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <QList>

#include <cmath>

namespace velandoria {

namespace {

// fn-word: 22 px bold white text, padding 8 x 18, on a box of radius 16.
constexpr qreal kWordSize = 22;
constexpr qreal kWordPaddingX = 18;
constexpr qreal kWordPaddingY = 8;
constexpr qreal kWordRadius = 16;
// fn-word-active: a 2 px border and two glows.
constexpr qreal kWordBorder = 2;
// Margin on each side of a piece's box, giving its glows room inside the picture's bounds.
constexpr qreal kGlowReach = 24;
// fn-slash and fn-particle.
constexpr qreal kSlashSize = 30;
constexpr qreal kParticleSize = 6;
const QColor kSlashYellow(0xfd, 0xe0, 0x47);

// The key hint: small, bold, in the piece's white at part opacity, set in from the
// box's top-right corner inside its padding.
constexpr qreal kHintSize = 10;
const QPointF kHintInset(9, 6);
constexpr qreal kHintOpacity = 0.8;

// A transparent pixmap of a logical size at a device pixel ratio.
QPixmap blankPixmap(QSizeF size, qreal ratio)
{
    // Rounded up so a fractional edge is not cut off: 33.5 logical px at a ratio of 1.5 is 50.25,
    // which becomes 51 pixels.
    QPixmap pixmap(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void prepare(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

} // namespace

QRectF FruitSprites::Sprite::rectAt(QPointF centre) const
{
    // The logical size is the pixel size divided by the pixmap's own ratio, which for slash texts
    // also includes their oversampling.
    return QRectF(centre + offset, pixmap.deviceIndependentSize());
}

QFont FruitSprites::wordFont()
{
    return karenFont(kWordSize, 700);
}

const QList<QStringView> &FruitSprites::lookAlikes()
{
    // "ဝ" (Shift+W) and the digit zero are one glyph in the Karen font, a pixel apart.
    static const QList<QStringView> texts{u"\u101d", u"\u1040"};
    return texts;
}

QString FruitSprites::keyHint(const QString &text)
{
    // Only a whole-text match gets a hint. If no key value is found for it, the result is empty as
    // well, and fruit() then draws none.
    if (!lookAlikes().contains(text))
        return QString();
    return keyValueTyping(text).value_or(QString());
}

FruitSprites::FruitSprites(qreal devicePixelRatio) : m_ratio(devicePixelRatio) {}

// Resets each cached picture to the state its getter takes as missing: an empty cache, a null
// particle pixmap, and a banner count of -1, which no real combo has.
void FruitSprites::setDevicePixelRatio(qreal ratio)
{
    if (qFuzzyCompare(ratio, m_ratio))
        return;
    m_ratio = ratio;
    m_slashTexts.clear();
    m_particle = {};
    m_bannerCombo = -1;
}

// A text 20.3 px wide gives 21 + 36 = 57 px of width; the height is the same for every text, 33 +
// 16 = 49 px, so the box starts at (-28.5, -24.5).
QRectF FruitSprites::fruitBox(const QString &text) const
{
    const QFontMetricsF metrics(wordFont());
    const qreal width = std::ceil(metrics.horizontalAdvance(text)) + 2 * kWordPaddingX;
    const qreal height = std::ceil(kWordSize * 1.5) + 2 * kWordPaddingY;
    return QRectF(-width / 2, -height / 2, width, height);
}

template<typename Render>
const FruitSprites::Sprite &FruitSprites::keep(QCache<QString, Sprite> &kept, const QString &key, Render render)
{
    // Looking a sprite up also marks it as recently used, which decides what is evicted next.
    if (const Sprite *sprite = kept.object(key))
        return *sprite;
    auto *sprite = new Sprite(render());
    // The cache takes ownership and may delete older sprites here. The new one survives its own
    // insertion because its cost of 1 fits the limit, so returning it below is valid; callers
    // should not hold it across later calls.
    kept.insert(key, sprite); // a cost of 1: the cache's limit counts sprites
    return *sprite;
}

// The colour indexes fruitGradients without a check, so it must be from 0 to fruitGradientCount -
// 1.
FruitSprites::Piece FruitSprites::fruit(const QString &text, int color, bool outlined) const
{
    const QRectF box = fruitBox(text);
    const QRectF area = box.adjusted(-kGlowReach, -kGlowReach, kGlowReach, kGlowReach);

    const FruitGradient &gradient = fruitGradients[std::size_t(color)];
    BoxStyle style;
    style.gradient = Gradient{135, {hexColor(gradient.from), hexColor(gradient.to)}};
    style.radius = kWordRadius;
    style.borderWidth = outlined ? 3 : kWordBorder;
    style.border = outlined ? kSlashYellow : rgbaColor(255, 255, 255, 0.3);
    style.shadows = {{0, 0, 24, 0, rgbaColor(76, 110, 245, 0.5)}, {0, 0, 8, 0, rgbaColor(76, 110, 245, 0.3)}};
    if (outlined)
        style.shadows.prepend({0, 0, 16, 2, rgbaColor(253, 224, 71, 0.6)});

    // Everything is captured by value, and `this` not at all, so the function can run after this
    // call returns and does not depend on the FruitSprites object.
    auto paint = [box, corner = area.topLeft(), style, text, hint = keyHint(text)](QPainter &painter) {
        // Moves the origin from the picture's corner to the piece's centre: a 57 x 49 box has its
        // corner at (-52.5, -48.5), so the centre lands in the middle of the 105 x 97 picture.
        painter.translate(-corner);
        paintBox(painter, box, style);
        painter.setFont(wordFont());
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
        if (!hint.isEmpty()) {
            const QFont font = uiFont(kHintSize, 700);
            const QFontMetricsF metrics(font);
            painter.setFont(font);
            painter.setOpacity(kHintOpacity);
            // Drawing at a point places the text's baseline, hence the added ascent; subtracting
            // the advance aligns the hint's right end with the inset.
            painter.drawText(QPointF(box.right() - kHintInset.x() - metrics.horizontalAdvance(hint),
                                     box.top() + kHintInset.y() + metrics.ascent()),
                             hint);
            painter.setOpacity(1);
        }
    };
    return {area.topLeft(), {QRectF(QPointF(0, 0), area.size()), std::move(paint)}};
}

const FruitSprites::Sprite &FruitSprites::slashText(const QString &text)
{
    return keep(m_slashTexts, text, [&] { return renderSlashText(text); });
}

FruitSprites::Sprite FruitSprites::renderSlashText(const QString &text) const
{
    // 30 px bold yellow over a large soft shadow, at the largest scale it grows to (1.5),
    // so that drawing it smaller never enlarges pixels.
    constexpr qreal kScale = 1.5;
    constexpr qreal kBlur = 12;
    constexpr qreal kShadowY = 6;
    const QFont font = karenFont(kSlashSize * kScale, 700);
    const QFontMetricsF metrics(font);
    const qreal width = std::ceil(metrics.horizontalAdvance(text));
    const qreal height = std::ceil(kSlashSize * kScale * 1.5);
    // Leaves 2 * 12 + 6 = 30 px on each side, for the blurred shadow and its shift downwards.
    const qreal margin = 2 * kBlur + kShadowY;
    const QRectF textRect(-width / 2, -height / 2, width, height);
    const QRectF area = textRect.adjusted(-margin, -margin, margin, margin);

    QImage shadow(QSize(int(std::ceil(area.width() * m_ratio)), int(std::ceil(area.height() * m_ratio))),
                  QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(m_ratio);
    shadow.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the blur works on the image.
        QPainter painter(&shadow);
        prepare(painter);
        painter.translate(-area.topLeft() + QPointF(0, kShadowY));
        painter.setFont(font);
        painter.setPen(rgbaColor(0, 0, 0, 0.55));
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextDontClip, text);
    }
    // The blur works on the image's real pixels, so it is scaled by the ratio to look equally soft
    // on every display: 6 at a ratio of 1, 12 at 2.
    gaussianBlur(shadow, kBlur / 2 * m_ratio);

    // Stored at the drawn scale of 1: the pixmap's logical size is the 30 px text's.
    Sprite sprite{blankPixmap(area.size(), m_ratio), area.topLeft(),
                  QRectF(textRect.topLeft() / kScale, textRect.size() / kScale)};
    QPainter painter(&sprite.pixmap);
    prepare(painter);
    painter.drawImage(QPointF(0, 0), shadow);
    painter.translate(-area.topLeft());
    painter.setFont(font);
    painter.setPen(kSlashYellow);
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextDontClip, text);
    // The painter has to be finished before the pixmap's ratio is changed and the sprite returned.
    painter.end();
    // Raising the ratio shrinks the logical size and keeps all pixels: at a ratio of 2, an area
    // 120 px wide holds 240 pixels, and 240 / 3 makes it 80 px wide. The offset is divided by 1.5
    // to match.
    sprite.pixmap.setDevicePixelRatio(m_ratio * kScale);
    sprite.offset = area.topLeft() / kScale;
    return sprite;
}

const FruitSprites::Sprite &FruitSprites::particle()
{
    if (m_particle.pixmap.isNull())
        m_particle = renderParticle();
    return m_particle;
}

FruitSprites::Sprite FruitSprites::renderParticle() const
{
    const QRectF circle(-kParticleSize / 2, -kParticleSize / 2, kParticleSize, kParticleSize);
    Sprite sprite{blankPixmap(circle.size(), m_ratio), circle.topLeft(), circle};
    QPainter painter(&sprite.pixmap);
    prepare(painter);
    // An outline would reach beyond the 6 px circle, which fills the pixmap to its edges.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSlashYellow);
    painter.drawEllipse(QRectF(QPointF(0, 0), circle.size()));
    return sprite;
}

const FruitSprites::Sprite &FruitSprites::comboBanner(int combo)
{
    // Only the latest count is kept, so frames with an unchanged combo reuse the banner and a new
    // count overwrites it.
    if (combo != m_bannerCombo) {
        m_banner = renderBanner(combo);
        m_bannerCombo = combo;
    }
    return m_banner;
}

FruitSprites::Sprite FruitSprites::renderBanner(int combo) const
{
    // A pill of #f59e0b at 90 %, padding 6 x 16, white bold 14 px, a large shadow.
    const QString text = QStringLiteral("%1x COMBO!").arg(combo);
    const QFont font = karenFont(14, 700);
    const QFontMetricsF metrics(font);
    const qreal width = std::ceil(metrics.horizontalAdvance(text)) + 32;
    // One 21 px text line (14 * 1.5) plus 6 px of padding above and below makes 33 px; the radius
    // of half that rounds the ends fully.
    const qreal height = 21 + 12;
    const QRectF pill(-width / 2, -height / 2, width, height);
    const QList<Shadow> shadows = shadowLarge();
    const qreal reach = shadowReach(shadows);
    // Widened by the shadow's own reach, so a change to shadowLarge() needs no new margin here.
    const QRectF area = pill.adjusted(-reach, -reach, reach, reach);
    Sprite sprite{blankPixmap(area.size(), m_ratio), area.topLeft(), pill};
    QPainter painter(&sprite.pixmap);
    prepare(painter);
    painter.translate(-area.topLeft());
    BoxStyle style;
    style.fill = rgbaColor(245, 158, 11, 0.9);
    style.radius = height / 2;
    style.shadows = shadows;
    paintBox(painter, pill, style);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pill, Qt::AlignCenter | Qt::TextDontClip, text);
    return sprite;
}

} // namespace velandoria
