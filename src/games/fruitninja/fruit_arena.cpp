/*
 * Shows a running fruit game as a scene of moving pictures over a painted field. showFrame is the
 * step for each frame: it compares the model with what was shown last, adds, moves or removes the
 * fruits' units, and marks the areas of slashes and the combo banner for repainting. The backdrop
 * and overlay callbacks then paint from the model and the time showFrame stored. The model is held
 * by reference, so it has to outlive the arena.
 */
#include "games/fruitninja/fruit_arena.h"

#include "games/fruitninja/fruit_ninja.h"
#include "ui/motion/animation_curves.h"
#include "ui/paint/box_painter.h"
#include "ui/theme/game_looks.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velandoria {

namespace {

// fn-arena
constexpr qreal kBorder = 2;
constexpr qreal kRadius = 20;
constexpr int kMinHeight = 280;
constexpr qreal kDotSize = 4;
constexpr qreal kBannerTop = 16;
constexpr qint64 kBounceMs = 1000;
constexpr qint64 kSlashFadeMs = 500;
constexpr qint64 kParticleFlyMs = 600;
// The slash text grows to 1.5 times its size; the particles fly up to 36 px out.
constexpr qreal kSlashMaxScale = 1.5;
// Half the side of the 80 px square that slashBounds keeps around a slash for its particles.
constexpr int kParticleReach = 36 + 4;

} // namespace

FruitArena::FruitArena(const FruitNinja &game, QWidget *parent)
    : GameScene(parent), m_game(game), m_sprites(devicePixelRatioF())
{
    setObjectName(QStringLiteral("fn-arena"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The backdrop draws the field; the frame gives the border the pieces stay inside.
    BoxStyle frame;
    frame.fill = Qt::transparent;
    frame.border = Qt::transparent;
    frame.borderWidth = kBorder;
    frame.radius = kRadius;
    setFrameStyle(frame);
    setBackdrop([this](QPainter &painter, const QRectF &box) { paintBackdrop(painter, box); });
    setOverlay([this](QPainter &painter, const QRegion &dirty) { paintOverlay(painter, dirty); });
}

QSize FruitArena::sizeHint() const
{
    return QSize(800, 500);
}

QSize FruitArena::minimumSizeHint() const
{
    return QSize(200, kMinHeight);
}

double FruitArena::innerHeight() const
{
    // A height of 500 leaves 496 between the borders.
    return height() - 2 * kBorder;
}

// Model positions are a percentage across but pixels down, so a wider arena spreads the pieces
// while their heights stay. In an arena 804 wide, x = 25 and y = 100 give the point (202, 102).
QPointF FruitArena::arenaPoint(double xPercent, double yPx) const
{
    const qreal innerWidth = width() - 2 * kBorder;
    return QPointF(kBorder + xPercent / 100 * innerWidth, kBorder + yPx);
}

QPointF FruitArena::fruitCentre(const Fruit &fruit) const
{
    return arenaPoint(fruit.x, fruit.y);
}

QRectF FruitArena::fruitBox(const Fruit &fruit)
{
    return m_sprites.fruitBox(fruit.text).translated(fruitCentre(fruit));
}

// Depends on the age alone, so a repaint at the same time gives the same picture. At 250 ms the
// text is halfway through its 500 ms, while the particles reach their halfway time at 300 ms. From
// 600 ms on, text and particles both have opacity 0.
FruitArena::SlashFrame FruitArena::slashFrame(qint64 ageMs)
{
    // slashFade 0.5 s and particleFly 0.6 s, both ease-out, holding their last frames.
    const qreal fade = std::clamp(qreal(ageMs) / kSlashFadeMs, 0.0, 1.0);
    const qreal fly = kEaseOut.at(std::clamp(qreal(ageMs) / kParticleFlyMs, 0.0, 1.0));
    SlashFrame frame;
    frame.scale = keyframeValue({{0, 0.8}, {0.5, 1.2}, {1, 1.5}}, fade, kEaseOut);
    frame.opacity = keyframeValue({{0, 1}, {0.5, 0.8}, {1, 0}}, fade, kEaseOut);
    frame.particleTravel = fly;
    frame.particleScale = 1 - fly;
    frame.particleOpacity = 1 - fly;
    return frame;
}

bool FruitArena::bannerShown() const
{
    return m_game.comboBannerShown();
}

qreal FruitArena::bannerLift() const
{
    // The phase comes from the clock, not from when the banner appeared: at 2250 ms it is 0.25 of
    // a bounce.
    return bounceOffset(qreal(m_now % kBounceMs) / kBounceMs);
}

QRectF FruitArena::bannerRect()
{
    // The pill's top 16 px below the arena's top at rest, lifted by the bounce.
    const FruitSprites::Sprite &banner = m_sprites.comboBanner(m_game.combo());
    const qreal height = banner.body.height();
    // For a pill 40 high the centre rests at 2 + 16 + 20 = 38, and a lift of -0.25 moves it up to
    // 28.
    const QPointF centre(width() / 2.0, kBorder + kBannerTop + height / 2 + bannerLift() * height);
    return banner.body.translated(centre);
}

QRect FruitArena::bannerBounds()
{
    // Everything the banner covers through its bounce, shadow included.
    const FruitSprites::Sprite &banner = m_sprites.comboBanner(m_game.combo());
    const qreal height = banner.body.height();
    const QPointF rest(width() / 2.0, kBorder + kBannerTop + height / 2);
    const QRectF drawn = banner.rectAt(rest);
    // Allows for a lift of up to a quarter of the pill's height. A bounce that went higher would
    // paint outside the area showFrame marks and leave traces. The extra pixel on each side covers
    // rounding.
    return drawn.adjusted(0, -height / 4, 0, 0).toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Covers the whole animation, with the text at its largest and the particles at full reach. The
// result does not depend on the slash's age, which is why showFrame can keep it.
QRect FruitArena::slashBounds(const Slash &slash)
{
    const FruitSprites::Sprite &text = m_sprites.slashText(slash.text);
    const QPointF centre = arenaPoint(slash.x, slash.y);
    const QRectF grown(centre + text.offset * kSlashMaxScale, text.pixmap.deviceIndependentSize() * kSlashMaxScale);
    const QRectF particles(centre - QPointF(kParticleReach, kParticleReach),
                           QSizeF(2 * kParticleReach, 2 * kParticleReach));
    return grown.united(particles).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void FruitArena::showFrame(qint64 nowMs)
{
    m_now = nowMs;
    QRegion dirty;

    // A unit's position is its picture's top-left corner inside the border.
    const QPointF inner = innerRect().topLeft();
    QHash<int, PieceLook> pieces;
    pieces.reserve(m_game.fruits().size());
    for (const Fruit &fruit : m_game.fruits()) {
        PieceLook look{fruit.text, fruit.color, m_game.pendingCouldBecome(fruit), {}};
        const auto shown = m_pieces.constFind(fruit.id);
        const bool same = shown != m_pieces.cend() && shown->text == look.text && shown->color == look.color
                          && shown->outlined == look.outlined;
        // A fruit that looks the same is just moved, reusing the offset found when its picture was
        // made. A changed text, colour or outline needs a new picture under the same id.
        if (same) {
            look.offset = shown->offset;
            dirty += moveUnit(quint64(fruit.id), fruitCentre(fruit) + look.offset - inner);
        } else {
            FruitSprites::Piece piece = m_sprites.fruit(look.text, look.color, look.outlined);
            look.offset = piece.offset;
            dirty += addUnit(quint64(fruit.id), std::move(piece.drawing), fruitCentre(fruit) + look.offset - inner);
        }
        // Taking out each fruit still in play leaves the vanished ones for the loop below. This
        // has to follow the last use of shown, which points into m_pieces.
        m_pieces.remove(fruit.id);
        pieces.insert(fruit.id, look);
    }
    for (auto gone = m_pieces.cbegin(); gone != m_pieces.cend(); ++gone)
        dirty += removeUnit(quint64(gone.key()));
    m_pieces = std::move(pieces);

    QRegion over;
    QHash<int, QRect> slashes;
    for (const Slash &slash : m_game.slashes()) {
        // take empties the old map as it goes, so the rectangles left over belong to slashes that
        // have ended; they are repainted once more to erase them.
        const QRect rect = m_slashRects.contains(slash.id) ? m_slashRects.take(slash.id) : slashBounds(slash);
        slashes.insert(slash.id, rect);
        over += rect;
    }
    for (const QRect &gone : std::as_const(m_slashRects))
        over += gone;
    m_slashRects = std::move(slashes);

    const QRect banner = bannerShown() ? bannerBounds() : QRect();
    // Both the old and the new area are marked, which covers the banner appearing, changing its
    // width with the combo, and going away.
    over += m_bannerRect;
    over += banner;
    m_bannerRect = banner;

    over &= rect();
    if (!over.isEmpty())
        update(over);
    // The fruits' areas are joined to the overlay's for this record; the update above gets the
    // overlay's part alone.
    m_lastDirty = (dirty + over) & rect();
}

void FruitArena::paintBackdrop(QPainter &painter, const QRectF &box)
{
    // The ratio can change after construction, when the window moves to another screen.
    m_sprites.setDevicePixelRatio(devicePixelRatioF());

    // A vertical gradient #0f172a, #1e293b at 40 %, #334155, under a 2 px #334155 border.
    const QPainterPath outer = roundedRectPath(box, Radii(kRadius));
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, hexColor(0x0f172a));
    fill.setColorAt(0.4, hexColor(0x1e293b));
    fill.setColorAt(1, hexColor(0x334155));
    painter.fillPath(outer, fill);

    const QRectF inner = box.adjusted(kBorder, kBorder, -kBorder, -kBorder);
    // A radius smaller by the border width, 18 inside 20, keeps the border equally thick around
    // the corners.
    const QPainterPath innerPath = roundedRectPath(inner, Radii(kRadius - kBorder));
    painter.save();
    // A dot near 100 % would reach past the field, so it is cut at the inner edge. The clip has to
    // be gone before the border is filled, because the border lies wholly outside it.
    painter.setClipPath(innerPath);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgbaColor(255, 255, 255, 0.2));
    for (const BackgroundDot &dot : m_game.backgroundDots())
        painter.drawEllipse(QRectF(inner.left() + dot.left / 100 * inner.width(),
                                   inner.top() + dot.top / 100 * inner.height(), kDotSize, kDotSize));
    painter.restore();

    painter.fillPath(outer.subtracted(innerPath), hexColor(0x334155));
}

void FruitArena::paintOverlay(QPainter &painter, const QRegion &dirty)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The slash pictures are drawn at changing scales, and without smoothing they would look
    // jagged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Slash &slash : m_game.slashes()) {
        if (!dirty.intersects(slashBounds(slash)))
            continue;
        const QPointF centre = arenaPoint(slash.x, slash.y);
        const SlashFrame frame = slashFrame(m_now - slash.bornMs);
        const FruitSprites::Sprite &text = m_sprites.slashText(slash.text);
        if (frame.opacity > 0) {
            painter.setOpacity(frame.opacity);
            // The target is in logical units but the source in the pixmap's own pixels: at a ratio
            // of 2, a picture 200 pixels wide fills 100 units at scale 1.
            painter.drawPixmap(QRectF(centre + text.offset * frame.scale,
                                      text.pixmap.deviceIndependentSize() * frame.scale),
                               text.pixmap, QRectF(QPointF(0, 0), text.pixmap.size()));
        }
        if (frame.particleOpacity > 0 && frame.particleScale > 0) {
            const FruitSprites::Sprite &particle = m_sprites.particle();
            painter.setOpacity(frame.particleOpacity);
            const QSizeF size = particle.pixmap.deviceIndependentSize() * frame.particleScale;
            for (const ParticleOffset &offset : fruitParticleOffsets) {
                // Each particle flies from the slash's centre to its full offset as particleTravel
                // goes from 0 to 1, shrinking around its own centre.
                const QPointF at = centre + QPointF(offset.dx, offset.dy) * frame.particleTravel;
                painter.drawPixmap(QRectF(at - QPointF(size.width() / 2, size.height() / 2), size), particle.pixmap,
                                   QRectF(QPointF(0, 0), particle.pixmap.size()));
            }
        }
        // Without this the next pictures, the banner among them, would inherit the fading
        // particles' opacity.
        painter.setOpacity(1);
    }

    if (bannerShown()) {
        const FruitSprites::Sprite &banner = m_sprites.comboBanner(m_game.combo());
        const QRectF body = bannerRect();
        painter.drawPixmap(body.center() + banner.offset, banner.pixmap);
    }
}

void FruitArena::resizeEvent(QResizeEvent *event)
{
    GameScene::resizeEvent(event);
    // The kept rectangles were computed for the old width. Clearing them makes showFrame measure
    // again, and the same call moves the fruits, whose x is a percentage of the width, without
    // advancing the time.
    m_slashRects.clear();
    m_bannerRect = QRect();
    showFrame(m_now);
    emit innerHeightChanged(innerHeight());
}

} // namespace velandoria
