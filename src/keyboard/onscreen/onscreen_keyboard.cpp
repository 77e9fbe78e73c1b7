/*
 * Draws the on-screen keyboard and animates its lit and hovered keys by copying images rendered
 * beforehand. New key texts are resolved to a lighting state and mouse moves to a key index; a key
 * whose state changed goes through animate(), which moves a linear progress value in m_keys and
 * asks for a repaint around that key. paintEvent turns the progress into weights for the rest,
 * hover and lit looks and copies or blends the matching sprites. The sprites belong to one scale,
 * theme and device pixel ratio, and pixmaps() rebuilds them at paint time when one of these
 * differs.
 */
#include "keyboard/onscreen/onscreen_keyboard.h"

#include "ui/motion/animation_curves.h"
#include "ui/paint/box_painter.h"
#include "ui/text/fonts.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"
#include "ui/motion/transition.h"
#include "ui/paint/vector_icon.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <array>
#include <cmath>

namespace velandoria {

namespace {

// Time for a full change from 0 to 1; animate() shortens it in proportion when a key starts part
// of the way.
inline constexpr int kTransitionMs = 100;
// Applied when painting, not inside the animation, so the stored progress stays linear and a
// reversal halfway carries on from the same look without a jump.
inline constexpr Curve kKeyCurve{0.4, 0, 0.2, 1};

inline constexpr VectorIcon backspaceArrow{
    u"<path d=\"M6 4L2 8l4 4M2 8h12\" stroke=\"currentColor\" stroke-width=\"1.5\" "
    u"stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
    {16, 16}};

inline constexpr VectorIcon systemKeySquares{
    u"<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\" rx=\"0.5\" fill=\"currentColor\"/>"
    u"<rect x=\"8\" y=\"1\" width=\"5\" height=\"5\" rx=\"0.5\" fill=\"currentColor\"/>"
    u"<rect x=\"1\" y=\"8\" width=\"5\" height=\"5\" rx=\"0.5\" fill=\"currentColor\"/>"
    u"<rect x=\"8\" y=\"8\" width=\"5\" height=\"5\" rx=\"0.5\" fill=\"currentColor\"/>",
    {14, 14}};

// The lit look is the same in both themes.
const QColor kLitFill(0xdb, 0xe4, 0xff);
const QColor kLitBorder(0x74, 0x8f, 0xfc);
const QColor kLitRing(0xba, 0xc8, 0xff);
const QColor kLitLabel(0x42, 0x63, 0xeb);

struct Palette
{
    QColor panelFill, panelBorder, keyFill, keyBorder;
    QColor usLegend, upperLegend, lowerLegend, label;
};

Palette paletteFor(Theme theme)
{
    const auto text = [theme](Token token) { return tokenColor(token, TokenUse::Text, theme); };
    // The values are matched to Palette's fields by position, so the order here must follow the
    // order of the declarations there.
    return {tokenColor(Token::Surface100, TokenUse::Fill, theme),
            tokenColor(Token::Surface200, TokenUse::Border, theme),
            whiteFill(true, theme),
            tokenColor(Token::Surface200, TokenUse::Border, theme),
            text(Token::Surface400),
            text(Token::Surface600),
            text(Token::Surface800),
            text(Token::Surface500)};
}

QList<Shadow> scaledShadows(const QList<Shadow> &shadows, qreal s)
{
    // Works on a copy, so the design-size list passed in can be scaled again for another size.
    QList<Shadow> out = shadows;
    for (Shadow &shadow : out) {
        shadow.x *= s;
        shadow.y *= s;
        shadow.blur *= s;
        shadow.spread *= s;
    }
    return out;
}

QList<Shadow> litShadows()
{
    QList<Shadow> shadows{{0, 0, 0, 1, kLitRing}};
    shadows += shadowGlow();
    return shadows;
}

bool hasLitLabel(KeyKind kind)
{
    // These are the fixed keys that keyboard lighting can light; the others never need a label in
    // the lit colour.
    return kind == KeyKind::LeftShift || kind == KeyKind::RightShift || kind == KeyKind::Space;
}

QFont legendFont(qreal pixelSize, int weight)
{
    QFont font = karenFont(pixelSize, weight);
    // Faces are drawn scaled; unhinted outlines keep their shapes at every scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

enum class Align { Left, Right, Centre };

// One line of text in a line box `lineHeight` high whose top is `top`, the glyphs
// centred in it as CSS half-leading places them.
void drawLine(QPainter &painter, const QString &text, const QFont &font, const QColor &color, qreal left,
              qreal right, qreal top, qreal lineHeight, Align align)
{
    QTextLayout layout(text, font);
    // Keeps the shaped text after endLayout(), so that measuring and drawing below share one
    // layout.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    // Wide enough that a legend never wraps; the real extent is then read from naturalTextWidth().
    // Nothing clips or shrinks a text wider than the space between left and right, it just runs
    // over.
    line.setLineWidth(1e4);
    layout.endLayout();
    const qreal width = line.naturalTextWidth();
    qreal x = left;
    if (align == Align::Right)
        x = right - width;
    else if (align == Align::Centre)
        x = (left + right - width) / 2;
    const qreal y = top + (lineHeight - (line.ascent() + line.descent())) / 2;
    painter.setPen(color);
    layout.draw(&painter, QPointF(x, y));
}

// The key's face (legends, label or icon) in design coordinates; the painter maps the
// design box onto the pixmap.
void paintFace(QPainter &painter, const KeyboardKey &key, const Palette &palette, const QColor &labelColor,
               qreal dpr)
{
    const QRectF r = key.rect;
    if (key.kind == KeyKind::Character) {
        // The 2 x 2 legend grid fills the key inside its 1 px border and 3 x 2 padding.
        const QRectF grid = r.adjusted(1 + 3, 1 + 2, -(1 + 3), -(1 + 2));
        // The grid of a 44 high key is 38 high, so each half gets 19, which holds a Latin line of
        // 11.25 or a line of 13.75. The left column shows the shifted key above the unshifted one,
        // the right column the upper legend above the lower. Character keys take their colours
        // from the palette and ignore labelColor.
        const qreal midX = grid.left() + grid.width() / 2;
        const qreal midY = grid.top() + grid.height() / 2;
        const QFont us = legendFont(9, 500);
        const QFont upper = legendFont(11, 400);
        const QFont lower = legendFont(11, 500);
        const KarenKey &k = *key.character;
        drawLine(painter, QString(QChar(k.shiftedKey)), us, palette.usLegend, grid.left(), midX, grid.top(),
                 9 * 1.25, Align::Left);
        drawLine(painter, k.upper.toString(), upper, palette.upperLegend, midX, grid.right(), grid.top(),
                 11 * 1.25, Align::Right);
        drawLine(painter, QString(QChar(k.key)), us, palette.usLegend, grid.left(), midX, midY, 9 * 1.25,
                 Align::Left);
        drawLine(painter, k.lower.toString(), lower, palette.lowerLegend, midX, grid.right(), midY, 11 * 1.25,
                 Align::Right);
        return;
    }

    if (key.kind == KeyKind::Backspace || key.kind == KeyKind::System) {
        const VectorIcon &icon = key.kind == KeyKind::Backspace ? backspaceArrow : systemKeySquares;
        const QRectF design(r.center() - QPointF(icon.viewBox.width(), icon.viewBox.height()) / 2, icon.viewBox);
        // Maps the icon's design rectangle through the painter's current translation and scale
        // into the sprite's logical pixels. This has to happen before resetTransform(), after
        // which the painter no longer knows either of them.
        const QRectF target = painter.transform().mapRect(design);
        const QSizeF size = target.size();
        // Rendered at its drawn size and snapped to a device pixel, so it is copied,
        // not resampled.
        const QPointF snapped(std::round(target.left() * dpr) / dpr, std::round(target.top() * dpr) / dpr);
        painter.save();
        painter.resetTransform();
        painter.drawPixmap(snapped, renderVectorIcon(icon, size, labelColor, dpr));
        painter.restore();
        return;
    }

    const qreal lineHeight = 11 * 1.25;
    drawLine(painter, key.label.toString(), legendFont(11, 600), labelColor, r.left(), r.right(),
             r.center().y() - lineHeight / 2, lineHeight, Align::Centre);
}

} // namespace

struct OnscreenKeyboard::KeyState
{
    qreal lit = 0;   // linear progress of the lit look, 0..1
    qreal hover = 0; // linear progress of the hover look, 0..1
    // Null until the key first animates; the animations are children of the widget, which deletes
    // them, so this struct does not own them.
    QVariantAnimation *litAnimation = nullptr;
    QVariantAnimation *hoverAnimation = nullptr;
};

namespace {

// A pixmap and where its top-left corner lies, in logical pixels from the box origin.
// Both the origin and the offset lie on whole device pixels, so drawing a sprite is a
// plain copy of what was rendered.
struct Sprite
{
    QPixmap pixmap;
    QPointF offset;
};

// Renders what `paint` draws inside `bounds` (logical pixels from the box origin) into a
// sprite, keeping the drawing's position within device pixels.
template<typename Paint>
Sprite renderSprite(const QRectF &bounds, qreal dpr, Paint paint)
{
    // Rounding outwards keeps the whole drawing inside the pixmap. With a ratio of 1.5 a left edge
    // at 10.3 is device pixel 15.45, floored to 15, so the offset is 10 and the drawing still
    // starts 0.3 into the sprite.
    const QPoint topLeft(int(std::floor(bounds.left() * dpr)), int(std::floor(bounds.top() * dpr)));
    const QPoint bottomRight(int(std::ceil(bounds.right() * dpr)), int(std::ceil(bounds.bottom() * dpr)));
    Sprite sprite;
    sprite.offset = QPointF(topLeft) / dpr;
    sprite.pixmap = QPixmap(QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
    sprite.pixmap.setDevicePixelRatio(dpr);
    // A new pixmap has undefined contents, so it must be cleared before anything translucent is
    // painted on it.
    sprite.pixmap.fill(Qt::transparent);
    QPainter p(&sprite.pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(-sprite.offset);
    paint(p);
    return sprite;
}

// How far shadows reach beyond their box, in the box's own units.
qreal shadowReach(const QList<Shadow> &shadows)
{
    // The largest reach of the shadows, not their sum. A blur of 4.5, a spread of -1 and an offset
    // of 2 down give 5 + 1 + 0 + 2 = 8; a negative spread counts as 0, which can only make the
    // result too large.
    qreal reach = 0;
    for (const Shadow &s : shadows)
        reach = std::max(reach, std::ceil(s.blur) + 1 + std::max<qreal>(0, s.spread)
                                    + std::max(std::abs(s.x), std::abs(s.y)));
    return reach;
}

// The values index Pixmaps::box, and LookCount is that array's size, so a new look goes before
// LookCount.
enum Look { Rest, Hover, Lit, LookCount };

QList<Shadow> lookShadows(Look look)
{
    switch (look) {
    case Rest:
        return shadowKey();
    case Hover:
        return shadowKeyPressed();
    case Lit:
    case LookCount:
        break;
    }
    return litShadows();
}

} // namespace

// Everything the keyboard copies to the screen for one scale, theme and device pixel
// ratio: the panel, each key's face, and each key's box in its three looks (shadows,
// fill and border). The hover and lit boxes are rendered the first time a key needs
// them; their shadow masks are blurred when the set is made.
struct OnscreenKeyboard::Pixmaps
{
    // The three values the sprites were made for. renderBox() reads them, so they must be set
    // before the first call of boxLook().
    qreal scale = 0;
    Theme theme = Theme::Light;
    qreal dpr = 0;
    Sprite panel;
    std::array<Sprite, keyboardKeyCount> face;
    // A null pixmap here means that the key keeps its ordinary face when lit; paintEvent tests for
    // that.
    std::array<Sprite, keyboardKeyCount> litFace; // where the lit key draws its face differently
    std::array<std::array<Sprite, LookCount>, keyboardKeyCount> box;

    const Sprite &boxLook(int index, Look look)
    {
        // A null pixmap marks a look not rendered yet. The reference points into this set and ends
        // with it, so it must not be kept after pixmaps() has built a new one.
        Sprite &sprite = box[std::size_t(index)][look];
        if (sprite.pixmap.isNull())
            sprite = renderBox(index, look);
        return sprite;
    }

    Sprite renderBox(int index, Look look) const
    {
        const Palette palette = paletteFor(theme);
        const QRectF design = keyboardKeys()[std::size_t(index)].rect;
        const QRectF r(design.topLeft() * scale, design.size() * scale);
        BoxStyle style;
        // Hover shares its fill and border with the look at rest and differs only in its shadows.
        style.fill = look == Lit ? kLitFill : palette.keyFill;
        style.border = look == Lit ? kLitBorder : palette.keyBorder;
        style.borderWidth = (look == Lit ? 2 : 1) * scale;
        style.radius = keyboardKeyRadius * scale;
        style.shadows = scaledShadows(lookShadows(look), scale);
        const qreal reach = shadowReach(style.shadows);
        return renderSprite(r.adjusted(-reach, -reach, reach, reach), dpr,
                            [&](QPainter &p) { paintBox(p, r, style); });
    }
};

namespace {

// Shadows are blurred once per size; drawing every look of every key width here keeps
// the blurring out of the frames that follow.
void warmShadowCache(qreal s, qreal dpr)
{
    // The picture is thrown away; only the blurred shadows left behind by paintBox matter. A box
    // at 30, 30 with the widest width of 200 ends at 230 of 300, which leaves room for its
    // shadows.
    QImage scratch(QSize(int(std::ceil(300 * s * dpr)), int(std::ceil(120 * s * dpr))),
                   QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(dpr);
    scratch.fill(Qt::transparent);
    QPainter p(&scratch);
    // The fixed keys' widths in buildKeys() are 56, 58, 68, 76 and 200. A width missing from this
    // list would still draw correctly, but its shadows would be blurred during a later frame.
    for (qreal width : {40.0, 56.0, 58.0, 68.0, 76.0, 200.0}) {
        for (Look look : {Rest, Hover, Lit}) {
            BoxStyle style;
            style.fill = Qt::white;
            style.radius = keyboardKeyRadius * s;
            style.shadows = scaledShadows(lookShadows(look), s);
            paintBox(p, QRectF(30 * s, 30 * s, width * s, keyboardKeyHeight * s), style);
        }
    }
}

} // namespace

// One KeyState per key, in the order of keyboardKeys(). Refusing focus leaves the keyboard input
// with the widget that has it, and mouse tracking delivers moves without a pressed button, which
// hovering needs.
OnscreenKeyboard::OnscreenKeyboard(QWidget *parent) : QWidget(parent), m_keys(keyboardKeyCount)
{
    setAccessibleName(QStringLiteral("On-screen keyboard layout"));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

// Defined here because KeyState and Pixmaps are complete types only in this source.
OnscreenKeyboard::~OnscreenKeyboard() = default;

void OnscreenKeyboard::setCurrentKey(std::optional<QString> currentKey)
{
    if (currentKey == m_currentKey)
        return;
    m_currentKey = std::move(currentKey);
    applyLighting();
}

void OnscreenKeyboard::setCompositeExpected(std::optional<QString> compositeExpected)
{
    if (compositeExpected == m_compositeExpected)
        return;
    m_compositeExpected = std::move(compositeExpected);
    applyLighting();
}

void OnscreenKeyboard::applyLighting()
{
    const KeyboardLighting next = keyboardLighting(m_currentKey, m_compositeExpected);
    // Different texts can light the same keys, so the resolved lighting is compared and not the
    // texts.
    if (next == m_lighting)
        return;
    const KeyboardLighting previous = m_lighting;
    m_lighting = next;
    const auto &keys = keyboardKeys();
    for (int i = 0; i < keyboardKeyCount; ++i) {
        const bool was = isKeyLit(keys[std::size_t(i)], previous);
        const bool is = isKeyLit(keys[std::size_t(i)], next);
        // A key lit both before and after is left alone: when two texts in a row need the same
        // Shift key, it stays lit while only the character keys change.
        if (was != is)
            animate(i, Channel::Lit, is);
    }
}

void OnscreenKeyboard::setScale(qreal scale)
{
    // Zero and negative values are refused, since mouseMoveEvent divides by the scale. The sprites
    // are not rebuilt here; the next paint finds that they no longer match.
    if (scale == m_scale || scale <= 0)
        return;
    m_scale = scale;
    updateGeometry();
    update();
}

void OnscreenKeyboard::setPlacement(KeyboardPlacement placement)
{
    if (placement == m_placement)
        return;
    m_placement = placement;
    // The size hint does not depend on the placement and sprites are stored relative to the box
    // origin, so a repaint is enough.
    update();
}

void OnscreenKeyboard::setKeyFills(QList<QBrush> fills)
{
    // Brushes are matched to keyboardKeys() by index; keys beyond the end of the list get none.
    m_fills = std::move(fills);
    update();
}

QRectF OnscreenKeyboard::boxRect() const
{
    const QRectF box = keyboardBoxRect(m_placement, QSizeF(size()), m_scale);
    const qreal dpr = devicePixelRatioF();
    // Snaps the corner to a device pixel, which sprites need to be copied without resampling:
    // 176.64 becomes 177 at a ratio of 1 and 176.8 at 1.25. The size is not rounded.
    return QRectF(QPointF(std::round(box.x() * dpr) / dpr, std::round(box.y() * dpr) / dpr), box.size());
}

QRectF OnscreenKeyboard::keyRect(int index) const
{
    const QRectF design = keyboardKeys()[std::size_t(index)].rect;
    return QRectF(boxRect().topLeft() + design.topLeft() * m_scale, design.size() * m_scale);
}

QSize OnscreenKeyboard::sizeHint() const
{
    return QSize(int(std::ceil(keyboardDesignWidth * m_scale - 1e-9)),
                 int(std::ceil(keyboardDesignHeight * m_scale - 1e-9)));
}

QRect OnscreenKeyboard::dirtyRect(int index) const
{
    static const qreal designReach =
        std::max({shadowReach(lookShadows(Rest)), shadowReach(lookShadows(Hover)), shadowReach(lookShadows(Lit))});
    // renderBox() measures the reach on shadows already scaled, where rounding up the blur and the
    // extra 1 are not scaled down. The 2 covers both, so a repaint takes in the whole sprite's
    // shadow.
    const qreal reach = designReach * m_scale + 2;
    return keyRect(index).adjusted(-reach, -reach, reach, reach).toAlignedRect();
}

void OnscreenKeyboard::animate(int index, Channel channel, bool on)
{
    KeyState &key = m_keys[std::size_t(index)];
    qreal &progress = channel == Channel::Lit ? key.lit : key.hover;
    // A reference to the pointer, so that the animation created below is stored in the key's
    // state.
    QVariantAnimation *&animation = channel == Channel::Lit ? key.litAnimation : key.hoverAnimation;
    const qreal goal = on ? 1 : 0;
    // Stopped before anything else, or a running animation would overwrite the progress set below.
    if (animation)
        animation->stop();
    // A key at 0.3 that is to become lit needs 70 ms, one on its way back from there 30 ms. A
    // distance that rounds to 0 ms is taken in one step.
    const int duration = int(std::round(kTransitionMs * std::abs(goal - progress)));
    // Nothing on screen to animate yet: a keyboard gets its first lit key before it is shown.
    if (!isVisible() || duration <= 0) {
        progress = goal;
        update(dirtyRect(index));
        return;
    }
    if (!animation) {
        animation = new QVariantAnimation(this);
        // Connected once, when the animation is created. It captures the index and channel and no
        // goal, so the same connection serves later runs in both directions.
        connect(animation, &QVariantAnimation::valueChanged, this, [this, index, channel](const QVariant &value) {
            KeyState &k = m_keys[std::size_t(index)];
            (channel == Channel::Lit ? k.lit : k.hover) = value.toReal();
            update(dirtyRect(index));
        });
    }
    animation->setStartValue(progress);
    animation->setEndValue(goal);
    animation->setDuration(duration);
    animation->start();
}

void OnscreenKeyboard::setHoveredKey(int index)
{
    if (index == m_hovered)
        return;
    // The old key fades out while the new one fades in, each with its own animation; -1 stands for
    // no key.
    if (m_hovered >= 0)
        animate(m_hovered, Channel::Hover, false);
    m_hovered = index;
    if (m_hovered >= 0)
        animate(m_hovered, Channel::Hover, true);
    emit hoveredKeyChanged(m_hovered);
}

void OnscreenKeyboard::mouseMoveEvent(QMouseEvent *event)
{
    const QRectF box = boxRect();
    const QPointF design = (event->position() - box.topLeft()) / m_scale;
    // The widget clips the box and can receive moves outside itself while a button is held, so
    // such points count as no key. With the box at 177, 0 and a scale of 0.94, the point 365, 188
    // maps to 200, 200, which lies in the fourth row's span of 169 to 213.
    setHoveredKey(rect().contains(event->position().toPoint()) ? keyboardKeyAt(design) : -1);
    // Passes the move on to the parent widget, as the keyboard only watches it.
    event->ignore();
}

void OnscreenKeyboard::leaveEvent(QEvent *event)
{
    setHoveredKey(-1);
    QWidget::leaveEvent(event);
}

void OnscreenKeyboard::changeEvent(QEvent *event)
{
    // The repaint calls pixmaps(), which reads the theme again and rebuilds the sprites if it has
    // changed.
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

OnscreenKeyboard::Pixmaps &OnscreenKeyboard::pixmaps() const
{
    const Theme theme = themeOf(this);
    const qreal dpr = devicePixelRatioF();
    // The scales are compared exactly: any change makes new sprites, as an old set would have to
    // be stretched.
    auto matches = [&](const Pixmaps &set) { return set.scale == m_scale && set.theme == theme && set.dpr == dpr; };
    if (m_pixmaps && matches(*m_pixmaps))
        return *m_pixmaps;

    auto built = std::make_unique<Pixmaps>();
    built->scale = m_scale;
    built->theme = theme;
    built->dpr = dpr;
    const Palette palette = paletteFor(theme);
    const qreal s = m_scale;

    const QRectF panel(QPointF(0, 0), keyboardPanelRect().size() * s);
    built->panel = renderSprite(panel, dpr, [&](QPainter &p) {
        BoxStyle style;
        style.fill = palette.panelFill;
        style.border = palette.panelBorder;
        style.borderWidth = keyboardPanelBorder * s;
        style.radius = keyboardPanelRadius * s;
        paintBox(p, panel, style);
    });

    warmShadowCache(s, dpr);
    const auto &keys = keyboardKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const KeyboardKey &key = keys[i];
        // Faces get the bare key rectangle without room for shadows, so anything drawn beyond the
        // key's edge is cut off.
        const QRectF scaled(key.rect.topLeft() * s, key.rect.size() * s);
        auto face = [&](const Palette &legends, const QColor &labelColor) {
            return renderSprite(scaled, dpr, [&](QPainter &p) {
                p.scale(s, s);
                paintFace(p, key, legends, labelColor, dpr);
            });
        };
        built->face[i] = face(palette, palette.label);
        if (hasLitLabel(key.kind))
            built->litFace[i] = face(palette, kLitLabel);
        else if (key.kind == KeyKind::Character && theme == Theme::Dark)
            // The lit fill is light in both themes: its legends take the light theme's
            // dark colours, or they would vanish on it.
            built->litFace[i] = face(paletteFor(Theme::Light), palette.label);
        // Only the look at rest is made in advance, since an idle keyboard needs it for its unlit
        // keys.
        built->boxLook(int(i), Rest);
    }

    m_pixmaps = std::move(built);
    return *m_pixmaps;
}

void OnscreenKeyboard::paintEvent(QPaintEvent *event)
{
    Pixmaps &pixmaps = this->pixmaps();
    const QPointF origin = boxRect().topLeft();
    const QRegion &region = event->region();
    QPainter p(this);

    auto draw = [&](const Sprite &sprite, qreal opacity) {
        if (opacity <= 0)
            return;
        p.setOpacity(std::min<qreal>(opacity, 1));
        p.drawPixmap(origin + sprite.offset, sprite.pixmap);
    };

    // During a transition the key's looks are summed, each weighted by its share, in a
    // layer of their own: colours, border and shadows then blend as one average.
    auto drawBlend = [&](Pixmaps &set, int index, const std::array<std::pair<Look, qreal>, 3> &weights) {
        QRectF bounds;
        for (const auto &[look, weight] : weights) {
            if (weight <= 0)
                continue;
            const Sprite &sprite = set.boxLook(index, look);
            bounds |= QRectF(sprite.offset, sprite.pixmap.deviceIndependentSize());
        }
        const qreal dpr = set.dpr;
        // The sprites start and end on whole device pixels, so their union does too and the
        // rounding only removes floating-point noise.
        QImage layer((bounds.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dpr);
        layer.fill(Qt::transparent);
        {
            // The inner block ends this painter before the layer itself is drawn.
            QPainter lp(&layer);
            lp.setCompositionMode(QPainter::CompositionMode_Plus);
            for (const auto &[look, weight] : weights) {
                if (weight <= 0)
                    continue;
                const Sprite &sprite = set.boxLook(index, look);
                lp.setOpacity(weight);
                lp.drawPixmap(sprite.offset - bounds.topLeft(), sprite.pixmap);
            }
        }
        p.setOpacity(1);
        p.drawImage(origin + bounds.topLeft(), layer);
    };

    draw(pixmaps.panel, 1);
    for (int i = 0; i < keyboardKeyCount; ++i) {
        // Tests the rectangle including shadows, because a neighbour's repaint also erases the
        // part of this key's shadow that falls into it.
        if (!region.intersects(dirtyRect(i)))
            continue;
        const KeyState &state = m_keys[std::size_t(i)];
        const qreal lit = kKeyCurve.at(state.lit);
        const qreal hover = kKeyCurve.at(state.hover);
        // The weights add up to 1 for any progress: lit and hover both at 0.5 give 0.25, 0.25 and
        // 0.5. At full lit the other two are 0, so hovering does not change a lit key.
        const std::array<std::pair<Look, qreal>, 3> weights{{
            {Rest, (1 - lit) * (1 - hover)},
            {Hover, (1 - lit) * hover},
            {Lit, lit},
        }};
        int shown = 0;
        for (const auto &[look, weight] : weights)
            shown += weight > 0 ? 1 : 0;
        // A key that is not in transition is a plain copy; only the others pay for a layer.
        if (shown == 1) {
            for (const auto &[look, weight] : weights)
                if (weight > 0)
                    draw(pixmaps.boxLook(i, look), 1);
        } else {
            drawBlend(pixmaps, i, weights);
        }
        if (i < m_fills.size() && m_fills[i].style() != Qt::NoBrush) {
            const qreal border = m_scale; // the unlit key's 1 px border
            p.save();
            p.setOpacity(1);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(m_fills[i]);
            // The inner corner follows the border's inside edge, 8 - 1 = 7 at scale 1. The fill
            // goes over the box but under the face, so the legends stay readable on top.
            const qreal radius = std::max<qreal>(0, keyboardKeyRadius * m_scale - border);
            p.drawRoundedRect(keyRect(i).adjusted(border, border, -border, -border), radius, radius);
            p.restore();
        }
        const bool litFace = !pixmaps.litFace[std::size_t(i)].pixmap.isNull();
        // Where a lit face exists the two cross-fade; otherwise the ordinary face stays at full
        // strength.
        draw(pixmaps.face[std::size_t(i)], litFace ? 1 - lit : 1);
        if (litFace)
            draw(pixmaps.litFace[std::size_t(i)], lit);
    }
}

} // namespace velandoria
