/*
 * Draws the sea animals with their word labels. figure() shapes the word and fixes the label's
 * size, colours and bounds, then returns a drawing that paints the body, the label box and the
 * glyphs when the scene runs it. Shapers, body pixmaps and label shadows are made on first need
 * and kept in the SeaAnimalArt object, so later figures reuse them. The pixmaps and shadows are
 * fetched while painting, as they depend on the device's pixel ratio.
 */
#include "games/underwater/sea_animal_art.h"

#include "ui/paint/box_painter.h"
#include "ui/text/fonts.h"
#include "ui/theme/game_looks.h"
#include "ui/text/glyph_shaper.h"
#include "ui/text/shaped_text.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

constexpr QSizeF bodyCanvas(180, 96);
constexpr qreal outlineWidth = 4;
constexpr QRgb eyeColour = 0xff111827;
constexpr int longWordLength = 7;
constexpr qreal labelPaddingX = 12;
constexpr qreal labelPaddingY = 6;
constexpr qreal labelBorder = 1;
constexpr qreal labelRadius = 16;
// Wide enough that the middle column of a label's shadow is clear of its rounded ends.
constexpr qreal shadowSliceWidth = 64;

QColor colour(quint32 rgb)
{
    return hexColor(rgb);
}

// Both kinds of label share radius and shadows and differ only in fill and border. labelShadow()
// counts on that: its key holds nothing of the style.
BoxStyle labelStyle(bool target)
{
    BoxStyle style;
    style.radius = labelRadius;
    style.borderWidth = labelBorder;
    style.shadows = shadowMedium();
    if (target) {
        style.fill = hexColor(0xfef9c3);
        style.border = hexColor(0xfde047);
    } else {
        style.fill = rgbaColor(255, 255, 255, 0.88);
        style.border = rgbaColor(255, 255, 255, 0.60);
    }
    return style;
}

} // namespace

QSize seaBodySize(bool large)
{
    return large ? QSize(150, 78) : QSize(142, 72);
}

qreal seaWordSize(QStringView word, bool large)
{
    if (word.size() > longWordLength)
        return large ? 28 : 24;
    return large ? 36 : 30;
}

// Gives one colour per UTF-16 code unit, so the list lines up with the word only while the joined
// tokens spell it. Tokens of 1, 2 and 1 units at progress 1 give typed, next, next, later.
QList<QRgb> seaWordColours(const QStringList &tokens, int progress)
{
    QList<QRgb> colours;
    for (int i = 0; i < tokens.size(); ++i) {
        const QRgb c = i < progress ? seaTypedColour : i == progress ? seaNextColour : seaLaterColour;
        colours.insert(colours.size(), tokens[i].size(), c);
    }
    return colours;
}

void paintSeaBody(QPainter &p, const QRectF &rect, SeaVariant variant, const SeaPalette &palette)
{
    // The smaller ratio wins so the whole canvas fits: for 150 × 78 it is min(0.833, 0.8125) =
    // 0.8125, a drawing 146.25 px wide with 1.875 px free on either side.
    const qreal scale = std::min(rect.width() / bodyCanvas.width(), rect.height() / bodyCanvas.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(rect.center().x() - bodyCanvas.width() * scale / 2, rect.center().y() - bodyCanvas.height() * scale / 2);
    p.scale(scale, scale);

    const QColor fill = colour(palette.fill);
    const QPen outline(colour(palette.stroke), outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const auto outlined = [&](auto draw) {
        p.setPen(outline);
        p.setBrush(fill);
        draw();
    };
    const auto filled = [&](const QColor &c, auto draw) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        draw();
    };

    switch (variant) {
    case SeaVariant::Fish:
        outlined([&] { p.drawEllipse(QPointF(86, 50), 58, 31); });
        outlined([&] { p.drawPolygon(QPolygonF{{137, 50}, {172, 28}, {172, 72}}); });
        filled(Qt::white, [&] { p.drawEllipse(QPointF(42, 48), 9, 9); });
        filled(QColor::fromRgb(eyeColour), [&] { p.drawEllipse(QPointF(42, 48), 4, 4); });
        filled(colour(palette.accent), [&] { p.drawEllipse(QPointF(76, 38), 20, 9); });
        break;
    case SeaVariant::Turtle:
        outlined([&] { p.drawEllipse(QPointF(88, 52), 52, 30); });
        outlined([&] { p.drawEllipse(QPointF(40, 52), 16, 16); });
        filled(QColor::fromRgb(eyeColour), [&] { p.drawEllipse(QPointF(38, 50), 5, 5); });
        filled(colour(palette.accent), [&] { p.drawEllipse(QPointF(98, 52), 20, 12); });
        // Drawn last and without an outline, these two cover part of the big ellipse's lower
        // outline.
        filled(fill, [&] {
            p.drawEllipse(QPointF(116, 72), 10, 7);
            p.drawEllipse(QPointF(74, 76), 10, 7);
        });
        break;
    case SeaVariant::Jelly: {
        QPainterPath bell(QPointF(40, 66));
        bell.cubicTo(42, 36, 62, 20, 90, 20);
        bell.cubicTo(118, 20, 138, 36, 140, 66);
        // Closing adds the straight lower edge at y 66, where the lines drawn next start.
        bell.closeSubpath();
        outlined([&] { p.drawPath(bell); });
        p.setPen(outline);
        const qreal tentacles[][2] = {{56, 86}, {72, 90}, {90, 88}, {108, 92}, {124, 86}};
        for (const auto &t : tentacles)
            p.drawLine(QPointF(t[0], 66), QPointF(t[0], t[1]));
        filled(QColor::fromRgb(eyeColour), [&] {
            p.drawEllipse(QPointF(76, 48), 5, 5);
            p.drawEllipse(QPointF(104, 48), 5, 5);
        });
        break;
    }
    }
    p.restore();
}

SeaAnimalArt::SeaAnimalArt() = default;
SeaAnimalArt::~SeaAnimalArt() = default;

// Shapers sit behind unique_ptr, so returned references stay good as the map grows. The exact
// qreal key works because seaWordSize() yields just four sizes.
const GlyphShaper &SeaAnimalArt::shaper(qreal size)
{
    std::unique_ptr<GlyphShaper> &shaper = m_shapers[size];
    if (!shaper)
        shaper = std::make_unique<GlyphShaper>(QRawFont::fromFont(karenFont(size, 900), QFontDatabase::Myanmar));
    return *shaper;
}

// The reference points into the hash, where a later insert may move the entry, so use it before
// asking for another body. An index outside the palettes is clamped for painting, but the key
// holds it as given.
const QPixmap &SeaAnimalArt::body(SeaVariant variant, int colorIndex, bool large, qreal pixelRatio)
{
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(int(variant)).arg(colorIndex).arg(large).arg(pixelRatio);
    auto found = m_bodies.find(key);
    if (found != m_bodies.end())
        return *found;
    const QSize size = seaBodySize(large);
    QPixmap pixmap(size * pixelRatio);
    // Set before the painter opens, so painting is in logical px: at ratio 2 a 150 × 78 body fills
    // 300 × 156 pixels.
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paintSeaBody(p, QRectF(QPointF(), size), variant, seaPalettes[std::size_t(std::clamp(colorIndex, 0, seaPaletteCount - 1))]);
    p.end();
    ++m_bodiesDrawn;
    return *m_bodies.insert(key, pixmap);
}

// The key leaves out radius and shadows, so the styles passed in must agree on them. Word sizes
// 24, 28, 30 and 36 give label heights 38, 42, 44 and 50, so few images are kept.
const QImage &SeaAnimalArt::labelShadow(const BoxStyle &style, qreal height, qreal pixelRatio)
{
    const QString key = QStringLiteral("%1/%2").arg(height).arg(pixelRatio);
    auto found = m_labelShadows.find(key);
    if (found != m_labelShadows.end())
        return *found;
    // Rounded up for a margin of whole px no smaller than the reach; paintLabelBox() must compute
    // it the same way for its parts to line up.
    const qreal reach = std::ceil(shadowReach(style.shadows));
    QImage image((QSizeF(shadowSliceWidth + 2 * reach, height + 2 * reach) * pixelRatio).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    BoxStyle shadowOnly;
    shadowOnly.radius = style.radius;
    shadowOnly.shadows = style.shadows;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintBox(p, QRectF(reach, reach, shadowSliceWidth, height), shadowOnly);
    p.end();
    return *m_labelShadows.insert(key, image);
}

// A label under 64 px has no room for two 32 px ends, so it is painted whole, shadow included.
// Wider ones get the shadow in three parts, then the box with its shadows cleared, or they would
// be drawn twice. At 100 px wide the parts are reach + 32, 36 and 32 + reach.
void SeaAnimalArt::paintLabelBox(QPainter &p, const QRectF &label, const BoxStyle &style)
{
    BoxStyle box = style;
    box.shadows.clear();
    if (label.width() < shadowSliceWidth) {
        paintBox(p, label, style);
        return;
    }
    // The shadow's two ends from the kept image, its middle column stretched between them,
    // so labels of every width share one blurred image per height.
    const qreal dpr = p.device()->devicePixelRatioF();
    const QImage &shadow = labelShadow(style, label.height(), dpr);
    const qreal reach = std::ceil(shadowReach(style.shadows));
    const qreal half = reach + shadowSliceWidth / 2;
    const qreal imageHeight = shadow.height() / dpr;
    const QPointF origin = label.topLeft() - QPointF(reach, reach);
    // Source rectangles count image pixels, not logical px, hence the factor; a width of 1 / dpr
    // is one pixel column.
    const auto source = [dpr, &shadow](qreal x, qreal width) {
        return QRectF(x * dpr, 0, width * dpr, shadow.height());
    };
    p.drawImage(QRectF(origin, QSizeF(half, imageHeight)), shadow, source(0, half));
    p.drawImage(QRectF(origin.x() + half, origin.y(), label.width() - shadowSliceWidth, imageHeight), shadow,
                source(half, 1 / dpr));
    p.drawImage(QRectF(label.right() - shadowSliceWidth / 2, origin.y(), half, imageHeight), shadow, source(half, half));
    paintBox(p, label, box);
}

// The drawing captures copies, and the shaped word by shared pointer, so it does not depend on
// `animal` once this call returns.
GameScene::UnitDrawing SeaAnimalArt::figure(const SeaAnimal &animal, bool target, bool large)
{
    const qreal wordSize = seaWordSize(animal.word, large);
    auto shaped = std::make_shared<ShapedText>(shaper(wordSize), animal.word);
    shaped->layout(1e6, wordSize, Qt::AlignLeft); // one line: the words carry no blanks
    const qreal textWidth = shaped->lines().isEmpty() ? 0 : shaped->lines().first().width;
    // The text width is rounded up and textOrigin splits the remainder: text 80.3 px wide gives 81
    // + 26 = 107 and starts 0.35 px further in.
    const QSizeF labelSize(std::ceil(textWidth) + 2 * (labelPaddingX + labelBorder),
                           wordSize + 2 * (labelPaddingY + labelBorder));
    const QRectF label(QPointF(-labelSize.width() / 2, 0), labelSize);
    const BoxStyle style = labelStyle(target);
    const qreal reach = std::ceil(shadowReach(style.shadows));
    const qreal halfWidth = std::max<qreal>(seaAnimalWidth, labelSize.width()) / 2;
    const QRectF bounds(-halfWidth - reach, -reach, 2 * (halfWidth + reach), seaAnimalHeight + 2 * reach);
    const QPointF textOrigin = label.topLeft() + QPointF(labelBorder + labelPaddingX + (std::ceil(textWidth) - textWidth) / 2,
                                                         labelBorder + labelPaddingY);
    const QList<QRgb> glyphColours = shaped->glyphColours(TextPaint{seaWordColours(animal.tokens, animal.progress), {}});
    const SeaVariant variant = animal.variant;
    const int colorIndex = animal.colorIndex;

    return {bounds, [=, this](QPainter &p) {
                const QSize bodySize = seaBodySize(large);
                // The body goes first, so the label lies on top where they meet.
                p.drawPixmap(QPointF(-bodySize.width() / 2.0, seaAnimalHeight - bodySize.height()),
                             body(variant, colorIndex, large, p.device()->devicePixelRatioF()));
                paintLabelBox(p, label, style);
                p.save();
                p.translate(textOrigin);
                drawShapedGlyphs(p, *shaped, glyphColours, bounds.translated(-textOrigin));
                p.restore();
            }};
}

} // namespace velandoria
