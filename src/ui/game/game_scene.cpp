/*
 * Composes a moving scene from cached pictures: one background pixmap, one pixmap per unit, and an
 * overlay drawn afresh. Changes to units only store the new state and ask for a repaint of the
 * affected areas; paintEvent() then makes whatever pixmap is missing or has the wrong pixel ratio.
 * Setters and resizes invalidate a cache by emptying it, so new state that a cached picture
 * depends on must do the same. The frame driver calls onFrame(), which advances the clock and runs
 * the game's step, where units can be moved.
 */
#include "ui/game/game_scene.h"

#include "ui/motion/frame_driver.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// Rounds to the nearest device pixel: 10.4 at ratio 1.5 is 15.6 device pixels, rounded to 16,
// which is about 10.67 logical.
qreal snap(qreal logical, qreal dpr)
{
    return std::round(logical * dpr) / dpr;
}

// The radii of the field inside a border of width `b`.
Radii innerRadii(const Radii &r, qreal b)
{
    // Stops at 0 where the border is wider than the radius: with a border of 3, radius 12 becomes
    // 9 and radius 2 becomes 0.
    auto in = [b](qreal radius) { return std::max<qreal>(0, radius - b); };
    return Radii(in(r.topLeft), in(r.topRight), in(r.bottomRight), in(r.bottomLeft));
}

} // namespace

GameScene::GameScene(QWidget *parent)
    : QWidget(parent), m_driver(new FrameDriver(this, [this](const FrameTime &frame) { onFrame(frame); }))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

GameScene::~GameScene() = default;

void GameScene::setFrameStyle(const BoxStyle &style)
{
    m_frame = style;
    m_background = QPixmap();
    // The clip path depends on the border width and radii, so it goes along with the background.
    m_innerPath = QPainterPath();
    update();
}

// Has no visible effect while a backdrop is set, since ensureBackground() then returns before the
// decoration.
void GameScene::setDecoration(Decoration decoration)
{
    m_decoration = std::move(decoration);
    m_background = QPixmap();
    update();
}

void GameScene::setBackdrop(Backdrop backdrop)
{
    m_backdrop = std::move(backdrop);
    m_background = QPixmap();
    update();
}

// The overlay is not part of the cached background, so a repaint is enough.
void GameScene::setOverlay(Overlay overlay)
{
    m_overlay = std::move(overlay);
    update();
}

QRectF GameScene::innerRect() const
{
    const qreal b = m_frame.borderWidth;
    return QRectF(rect()).adjusted(b, b, -b, -b);
}

// The pointer leads into m_units and is valid only until a unit is added or removed.
GameScene::Unit *GameScene::find(quint64 id)
{
    for (Unit &unit : m_units)
        if (unit.id == id)
            return &unit;
    return nullptr;
}

const GameScene::Unit *GameScene::find(quint64 id) const
{
    return const_cast<GameScene *>(this)->find(id);
}

// Snaps only where the unit is drawn. The stored position keeps its fraction, so steps smaller
// than a pixel still add up.
QRectF GameScene::placed(const Unit &unit) const
{
    const qreal dpr = devicePixelRatioF();
    const QPointF origin = innerRect().topLeft() + unit.position;
    return unit.drawing.bounds.translated(snap(origin.x(), dpr), snap(origin.y(), dpr));
}

// Rounded outwards with one pixel to spare on each side: a span from 10.5 to 50.5 becomes 9 to 52.
QRect GameScene::dirtyRect(const Unit &unit) const
{
    return placed(unit).toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRegion GameScene::addUnit(quint64 id, UnitDrawing drawing, QPointF position)
{
    // A known id keeps its place in the drawing order; it is redrawn and moved instead of added
    // twice.
    if (find(id))
        return redrawUnit(id, std::move(drawing)) + moveUnit(id, position);
    Unit unit;
    unit.id = id;
    // Whole logical pixels, so that a unit drawn at a snapped position is copied, not resampled.
    drawing.bounds = QRectF(drawing.bounds.toAlignedRect());
    unit.drawing = std::move(drawing);
    unit.position = position;
    m_units.push_back(std::move(unit));
    const QRect area = dirtyRect(m_units.back());
    update(area);
    return area;
}

QRegion GameScene::moveUnit(quint64 id, QPointF position)
{
    Unit *unit = find(id);
    if (!unit || unit->position == position)
        return {};
    const QRect before = dirtyRect(*unit);
    unit->position = position;
    const QRect after = dirtyRect(*unit);
    // Overlapping places are joined into one rectangle, because paintEvent() does a full pass for
    // each rectangle of its region. Places far apart stay two, which spares the space between
    // them.
    if (before.intersects(after)) {
        update(before.united(after));
        return before.united(after);
    }
    update(before);
    update(after);
    return QRegion(before) + after;
}

QRegion GameScene::redrawUnit(quint64 id, UnitDrawing drawing)
{
    Unit *unit = find(id);
    if (!unit)
        return {};
    // Taken before the drawing is replaced: the new bounds may be smaller and would leave the old
    // picture's edges on screen.
    const QRect before = dirtyRect(*unit);
    update(before);
    drawing.bounds = QRectF(drawing.bounds.toAlignedRect());
    unit->drawing = std::move(drawing);
    // An empty pixmap makes paintEvent() render the unit when it next draws it, so several redraws
    // before a repaint cost one rendering.
    unit->pixmap = QPixmap();
    unit->pixmapDpr = 0;
    const QRect after = dirtyRect(*unit);
    update(after);
    return QRegion(before) + after;
}

QRegion GameScene::removeUnit(quint64 id)
{
    const auto it = std::find_if(m_units.begin(), m_units.end(), [id](const Unit &u) { return u.id == id; });
    if (it == m_units.end())
        return {};
    const QRect area = dirtyRect(*it);
    update(area);
    m_units.erase(it);
    return area;
}

void GameScene::clearUnits()
{
    // The areas come from the units, so they are requested before the list is emptied.
    for (const Unit &unit : m_units)
        update(dirtyRect(unit));
    m_units.clear();
}

bool GameScene::hasUnit(quint64 id) const
{
    return find(id) != nullptr;
}

QList<quint64> GameScene::unitIds() const
{
    QList<quint64> ids;
    ids.reserve(qsizetype(m_units.size()));
    for (const Unit &unit : m_units)
        ids.append(unit.id);
    return ids;
}

// An unknown id gives (0, 0), which is also a valid position; hasUnit() tells them apart.
QPointF GameScene::unitPosition(quint64 id) const
{
    const Unit *unit = find(id);
    return unit ? unit->position : QPointF();
}

QRectF GameScene::unitRect(quint64 id) const
{
    const Unit *unit = find(id);
    return unit ? placed(*unit) : QRectF();
}

void GameScene::render(Unit &unit, qreal dpr)
{
    const QRectF bounds = unit.drawing.bounds;
    // Rounded up so that a part pixel is kept: 42 x 22 at ratio 1.25 needs 53 x 28 device pixels.
    QPixmap pixmap(QSize(int(std::ceil(bounds.width() * dpr)), int(std::ceil(bounds.height() * dpr))));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Puts the unit's origin inside the pixmap, as its bounds usually begin left of and above
        // it.
        p.translate(-bounds.topLeft());
        if (unit.drawing.paint)
            unit.drawing.paint(p);
    }
    unit.pixmap = pixmap;
    unit.pixmapDpr = dpr;
    ++m_renders;
}

void GameScene::ensureBackground(qreal dpr)
{
    if (!m_background.isNull() && m_background.devicePixelRatio() == dpr &&
        m_background.size() == size() * dpr)
        return;
    QPixmap pixmap(size() * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_backdrop) {
        m_backdrop(p, rect());
        m_background = pixmap;
        return;
    }
    // The frame is painted in two passes with the decoration between them. This one leaves out the
    // inset shadows and the border's colour.
    BoxStyle under = m_frame;
    under.shadows.removeIf([](const Shadow &s) { return s.inset; });
    under.border = Qt::transparent;
    paintBox(p, rect(), under);
    const QRectF inner = innerRect();
    if (m_decoration) {
        p.save();
        p.setClipPath(roundedRectPath(inner, innerRadii(m_frame.radius, m_frame.borderWidth)));
        m_decoration(p, inner);
        p.restore();
    }
    // The inner shadows and the border lie over the decorations, as they do over the fill.
    BoxStyle over = m_frame;
    // Without a fill or gradient, the second pass leaves the decoration visible.
    over.fill = Qt::transparent;
    over.gradient.reset();
    over.shadows.removeIf([](const Shadow &s) { return !s.inset; });
    paintBox(p, rect(), over);
    m_background = pixmap;
}

void GameScene::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_background = QPixmap();
    m_innerPath = QPainterPath();
    emit innerSizeChanged(innerSize());
}

void GameScene::paintEvent(QPaintEvent *event)
{
    const qreal dpr = devicePixelRatioF();
    ensureBackground(dpr);
    // Rectangle by rectangle, each the one clip: pictures are then copied or blended
    // directly, where a clip of several rectangles sends every pixel through Qt's general
    // blending, spread over its thread pool, at every frame.
    QPainter p(this);
    for (const QRect &r : event->region()) {
        p.setClipRect(r);
        // The source rectangle is in device pixels: at ratio 2, a 100 x 50 area at (10, 20) is
        // taken from (20, 40) at 200 x 100.
        p.drawPixmap(QRectF(r), m_background, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
        for (Unit &unit : m_units) {
            const QRectF at = placed(unit);
            const QRectF part = at.intersected(QRectF(r));
            if (part.isEmpty())
                continue;
            // Also catches a window that has moved to a screen with another pixel ratio.
            if (unit.pixmap.isNull() || unit.pixmapDpr != dpr)
                render(unit, dpr);
            clipInside(p, part);
            p.drawPixmap(at.topLeft(), unit.pixmap);
        }
        if (m_overlay) {
            clipInside(p, QRectF(r));
            // Called once per rectangle with the same painter, so the overlay must restore any
            // painter state it changes, or it carries over into the next rectangle.
            m_overlay(p, QRegion(r));
        }
    }
}

void GameScene::clipInside(QPainter &painter, const QRectF &area)
{
    const qreal b = m_frame.borderWidth;
    const QRectF inner = innerRect();
    // With a largest radius of 16 and a border of 4 this is 12. In a 400 x 300 field, an area
    // wholly within y 12 to 288, or within x 12 to 388, cannot touch a corner and gets the plain
    // rectangle.
    const qreal corner = std::max({m_frame.radius.topLeft, m_frame.radius.topRight, m_frame.radius.bottomLeft,
                                   m_frame.radius.bottomRight}) - b;
    const QRectF wideBand = inner.adjusted(0, corner, 0, -corner);
    const QRectF tallBand = inner.adjusted(corner, 0, -corner, 0);
    const bool clearOfCorners = wideBand.contains(area) || tallBand.contains(area);
    if (clearOfCorners || corner <= 0) {
        painter.setClipRect(inner.intersected(area), Qt::ReplaceClip);
        return;
    }
    if (m_innerPath.isEmpty())
        m_innerPath = roundedRectPath(inner, innerRadii(m_frame.radius, b));
    painter.setRenderHint(QPainter::Antialiasing);
    // The path must come first, as it replaces the old clip; the area then narrows it.
    painter.setClipPath(m_innerPath, Qt::ReplaceClip);
    painter.setClipRect(area, Qt::IntersectClip);
}

void GameScene::setFrameStep(FrameStep step)
{
    m_step = std::move(step);
}

void GameScene::startLoop()
{
    m_driver->start();
}

void GameScene::stopLoop()
{
    m_driver->stop();
}

bool GameScene::isLooping() const
{
    return m_driver->isRunning();
}

void GameScene::onFrame(const FrameTime &frame)
{
    m_clockMs += frame.deltaMs;
    // The clock takes the full time but the step is capped: with the default limit, a 250 ms frame
    // advances the clock by 250 and gives dt 0.1.
    const SceneFrame step{m_clockMs, std::min(frame.deltaMs / 1000.0, m_maxStep)};
    // Without a step the loop ends at its first frame. The stop comes after the step, so a step
    // that calls startLoop() but returns false still ends the loop.
    if (!m_step || !m_step(step))
        m_driver->stop();
}

} // namespace velandoria
