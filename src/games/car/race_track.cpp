/*
 * Paints a two-lane road scene and animates both cars along it. The scene is layered: a cached
 * pixmap holds everything that stands still, and each paint adds the progress fills and the cached
 * car pictures on top, clipped to their roads. New progress enters through setProgress or
 * resetProgress, step mixes the shown values from their start and target, and the rect methods
 * turn those values and the look's measures into the geometry that painting uses. The caches are
 * rebuilt lazily, during a paint, when their key no longer matches.
 */
#include "games/car/race_track.h"

#include "ui/motion/animation_curves.h"
#include "ui/paint/box_painter.h"
#include "ui/theme/game_looks.h"
#include "ui/theme/theme_source.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// The coordinate space in which the shapes of paintRaceCar are written; the target rect is scaled
// from it.
constexpr QSizeF kCarUnits(40, 24);
constexpr int kMotionMs = 200;
constexpr qreal kCarLeftOffset = 16;       // the car's left edge lies this far before its progress
constexpr qreal kCarStop = 95;             // the car stops at this percent of the road
constexpr qreal kPreviewStandAt = 2;       // percent
constexpr qreal kShadowBlur = 4;           // the car's drop shadow: 0 2 4 rgba(0,0,0,0.3)
constexpr qreal kShadowY = 2;
constexpr int kCarMargin = 8;              // room around the car's picture for its shadow

// Serves both as the index into the per-car arrays and as the lane's place from the top in
// roadRect, so the player must stay 0 to be drawn above.
int laneIndex(RaceCar car)
{
    return car == RaceCar::Player ? 0 : 1;
}

} // namespace

struct RaceTrack::Look {
    qreal radius;
    qreal borderWidth;
    ThemedColor border;
    qreal padding;
    qreal gap;
    qreal roadHeight;
    qreal labelWidth;
    QSizeF car;
    QColor roadFill;
    QColor roadBorder;
};

// race-track-container with race-track-playing or race-track-preview, its lanes and roads.
const RaceTrack::Look &RaceTrack::look() const
{
    // Both looks are built once and shared by all tracks. That works across themes because the
    // border stays a ThemedColor until paintBackground resolves it.
    static const Look playing{16, 2, ThemedColor(hexColor(0x334155)), 20, 12, 38, 36, {40, 24},
                              rgbaColor(255, 255, 255, 0.06), rgbaColor(255, 255, 255, 0.08)};
    static const Look preview{14, 2, ThemedColor(rgbaColor(56, 189, 248, 0.35)), 10, 8, 30, 30, {36, 22},
                              rgbaColor(15, 23, 42, 0.22), rgbaColor(255, 255, 255, 0.18)};
    return m_mode == Mode::Playing ? playing : preview;
}

// The two axes scale separately, so a 36 x 22 rect gives factors 0.9 and about 0.917. Opacities
// set here are absolute and don't multiply the caller's; save and restore give the caller's state
// back.
void paintRaceCar(QPainter &p, const QRectF &rect, RaceCar car)
{
    const bool player = car == RaceCar::Player;
    const QColor body = hexColor(player ? 0x4c6ef5 : 0xf59e0b);
    const QColor glass = hexColor(player ? 0x5c7cfa : 0xfbbf24);
    p.save();
    p.translate(rect.topLeft());
    p.scale(rect.width() / kCarUnits.width(), rect.height() / kCarUnits.height());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2, 5, 36, 12), 5, 5);
    p.setBrush(glass);
    p.setOpacity(0.7);
    p.drawRoundedRect(QRectF(6, 2, 12, 8), 2, 2);
    p.setOpacity(0.5);
    p.drawRoundedRect(QRectF(22, 3, 10, 6), 1.5, 1.5);
    p.setOpacity(1);
    for (qreal x : {10.0, 30.0}) {
        p.setBrush(hexColor(0x1e293b));
        p.drawEllipse(QPointF(x, 19), 3.5, 3.5);
        p.setBrush(hexColor(0x475569));
        p.drawEllipse(QPointF(x, 19), 1.5, 1.5);
    }
    p.restore();
}

RaceTrack::RaceTrack(Mode mode, QWidget *parent) : QWidget(parent), m_mode(mode)
{
    setObjectName(mode == Mode::Playing ? QStringLiteral("race-track-playing") : QStringLiteral("race-track-preview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The preview's progress is fixed here, since both setters return early in that mode.
    if (mode == Mode::Preview)
        m_shown[0] = m_shown[1] = m_to[0] = m_to[1] = kPreviewStandAt;
    // One fraction from 0 to 1 drives both cars. Each car's own ends are in m_from and m_to, so a
    // new target needs no change to the animation.
    m_motion.setStartValue(0.0);
    m_motion.setEndValue(1.0);
    m_motion.setDuration(kMotionMs);
    m_motion.setEasingCurve(easingCurve(kEaseOut));
    connect(&m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { step(v.toReal()); });
}

RaceTrack::~RaceTrack() = default;

void RaceTrack::setProgress(double player, double computer)
{
    // Repeating the current target must not restart the motion, or frequent identical calls would
    // keep slowing the cars down.
    if (m_mode == Mode::Preview || (player == m_to[0] && computer == m_to[1]))
        return;
    // A new motion starts from what is on screen, not from the old target, so the cars never jump:
    // a car shown at 12 on its way to 20 and now sent to 30 runs from 12 to 30 in a full 200 ms.
    m_from[0] = m_shown[0];
    m_from[1] = m_shown[1];
    m_to[0] = player;
    m_to[1] = computer;
    // start() does nothing on a running animation, so stop() must come first to begin again at 0.
    // The ends are set before it because starting can call step at once.
    m_motion.stop();
    m_motion.start();
}

void RaceTrack::resetProgress(double player, double computer)
{
    if (m_mode == Mode::Preview)
        return;
    // Start, target and shown value all become equal, so the next setProgress departs from here
    // and one with the same values does nothing.
    m_motion.stop();
    m_from[0] = m_to[0] = m_shown[0] = player;
    m_from[1] = m_to[1] = m_shown[1] = computer;
    update();
}

void RaceTrack::step(qreal eased)
{
    // Linear between the ends, as the easing is already in the fraction: from 20 to 30 at 0.5
    // shows 25.
    for (int i = 0; i < 2; ++i)
        m_shown[i] = m_from[i] + (m_to[i] - m_from[i]) * eased;
    update();
}

double RaceTrack::shownProgress(RaceCar car) const
{
    return m_shown[laneIndex(car)];
}

QSize RaceTrack::sizeHint() const
{
    const Look &l = look();
    // Playing gives 2 * 22 + 2 * 38 + 12 = 132, the preview 2 * 12 + 2 * 30 + 8 = 92. The fixed
    // vertical policy makes this the height a layout uses.
    return {480, int(std::ceil(2 * (l.borderWidth + l.padding) + 2 * l.roadHeight + l.gap))};
}

QSize RaceTrack::minimumSizeHint() const
{
    return {160, sizeHint().height()};
}

QRectF RaceTrack::roadRect(RaceCar car) const
{
    const Look &l = look();
    const qreal inset = l.borderWidth + l.padding;
    const qreal left = inset + l.labelWidth + 10; // race-lane: gap 10
    const qreal top = inset + laneIndex(car) * (l.roadHeight + l.gap);
    // In a playing track 480 wide the inset is 22, so the road starts at 68 and is 390 wide, with
    // the lanes at 22 and 72. The width stops at 0 when the widget is too narrow.
    return QRectF(left, top, std::max<qreal>(0, width() - inset - left), l.roadHeight);
}

QRectF RaceTrack::labelRect(RaceCar car) const
{
    const Look &l = look();
    const QRectF road = roadRect(car);
    // Steps back over the same gap of 10 that roadRect adds, so the two numbers must change
    // together.
    return QRectF(road.left() - 10 - l.labelWidth, road.top(), l.labelWidth, road.height());
}

QRectF RaceTrack::carRect(RaceCar car) const
{
    const Look &l = look();
    const QRectF road = roadRect(car);
    const qreal shown = m_shown[laneIndex(car)];
    // On a 390 px road, progress 50 puts the left edge at 195 - 16 = 179. At 0 it is -16, and from
    // 95 on it stays at 354.5, where the car reaches past the road's end; paintEvent's clip cuts
    // off both overhangs.
    const qreal left = m_mode == Mode::Preview
                           ? road.width() * kPreviewStandAt / 100
                           : road.width() * std::min(kCarStop, std::max(0.0, shown)) / 100 - kCarLeftOffset;
    return QRectF(road.left() + left, road.center().y() - l.car.height() / 2, l.car.width(), l.car.height());
}

QRectF RaceTrack::fillRect(RaceCar car) const
{
    if (m_mode == Mode::Preview)
        return {};
    const QRectF road = roadRect(car);
    // Unlike the car, the fill isn't held at 95 and runs on to the full road.
    const qreal percent = std::clamp(m_shown[laneIndex(car)], 0.0, 100.0);
    return QRectF(road.left(), road.top(), road.width() * percent / 100, road.height());
}

QRectF RaceTrack::finishLineRect() const
{
    if (m_mode == Mode::Preview)
        return {};
    const qreal border = look().borderWidth;
    // The 20 matches the playing look's padding. At width 480 the line covers 456 to 460, across
    // the roads' right end at 458, and it keeps clear of the border above and below.
    return QRectF(width() - 20 - 4, border, 4, height() - 2 * border);
}

void RaceTrack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // background() doesn't compare sizes, so a null pixmap is what tells it to draw again.
    m_background = QPixmap();
}

void RaceTrack::paintBackground(QPainter &p) const
{
    const Look &l = look();
    const Theme theme = themeOf(this);
    const QRectF box = rect();
    const QPainterPath shape = roundedRectPath(box, l.radius);

    // Keeps the fills inside the rounded corners. The clip comes off before the frame, which is
    // drawn last to lie over their edge.
    p.setClipPath(shape);
    if (m_mode == Mode::Playing) {
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, hexColor(0x1e293b));
        fill.setColorAt(1, hexColor(0x334155));
        p.fillRect(box, fill);
    } else {
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, hexColor(0x1e3a8a));
        fill.setColorAt(0.55, hexColor(0x1d4ed8));
        fill.setColorAt(1, hexColor(0x2563eb));
        p.fillRect(box, fill);
        // Two soft spots, each fading out at 35 % of the way to the farthest corner.
        const auto spot = [&](qreal fx, qreal fy, const QColor &colour) {
            const QPointF centre(box.width() * fx, box.height() * fy);
            // For a 480 x 92 box the first spot's farthest corner is about 430 px away, so it
            // reaches about 150 px.
            const qreal reach = 0.35 * std::hypot(std::max(centre.x(), box.width() - centre.x()),
                                                  std::max(centre.y(), box.height() - centre.y()));
            QRadialGradient g(centre, reach);
            QColor clear = colour;
            clear.setAlphaF(0);
            g.setColorAt(0, colour);
            g.setColorAt(1, clear);
            // Filling the whole box is harmless: past its radius the gradient continues with its
            // last colour, which is fully transparent.
            p.fillRect(box, g);
        };
        spot(0.12, 0.15, rgbaColor(191, 219, 254, 0.3));
        spot(0.86, 0.85, rgbaColor(125, 211, 252, 0.25));
    }

    if (m_mode == Mode::Playing) {
        // The finish line: 6 px bands of white and #1e293b at 40 %.
        const QRectF line = finishLineRect();
        p.save();
        p.setOpacity(0.4);
        // The last band is cut to what remains: a height of 128 gives 21 full bands and one of 2
        // px.
        for (qreal y = line.top(), band = 0; y < line.bottom(); y += 6, ++band)
            p.fillRect(QRectF(line.left(), y, line.width(), std::min<qreal>(6, line.bottom() - y)),
                       int(band) % 2 == 0 ? QColor(Qt::white) : hexColor(0x1e293b));
        p.restore();
    }

    TextStyle label = capsStyle(10, 800, QColor(), 0.04);
    const QFont labelFont = label.font();
    for (RaceCar car : {RaceCar::Player, RaceCar::Computer}) {
        p.setFont(labelFont);
        p.setPen(hexColor(car == RaceCar::Player ? 0x91a7ff : 0xfde68a));
        p.drawText(labelRect(car), Qt::AlignCenter, car == RaceCar::Player ? QStringLiteral("YOU") : QStringLiteral("AI"));

        BoxStyle road;
        road.fill = l.roadFill;
        road.border = l.roadBorder;
        road.borderWidth = 1;
        road.radius = 10;
        paintBox(p, roadRect(car), road);
        if (m_mode == Mode::Playing) {
            // Road marks: a 2 px line after every 40 px clear.
            const QRectF r = roadRect(car);
            p.save();
            // Intersecting keeps the track's own clip in force, and restore brings it back for the
            // next lane.
            p.setClipPath(roundedRectPath(r, 10), Qt::IntersectClip);
            for (qreal x = r.left() + 40; x < r.right(); x += 42)
                p.fillRect(QRectF(x, r.top(), 2, r.height()), rgbaColor(255, 255, 255, 0.08));
            p.restore();
        }
    }

    p.setClipping(false);
    BoxStyle frame;
    frame.border = l.border.in(theme);
    frame.borderWidth = l.borderWidth;
    frame.radius = l.radius;
    paintBox(p, box, frame);
}

QPixmap RaceTrack::background(qreal dpr) const
{
    const int theme = int(themeOf(this));
    // The theme is compared on each paint, so a theme change needs only a repaint. The pixel ratio
    // is part of the key so that the picture stays sharp after a move to another screen.
    if (m_background.isNull() || m_backgroundTheme != theme || m_background.devicePixelRatio() != dpr) {
        QPixmap pixmap(size() * dpr);
        pixmap.setDevicePixelRatio(dpr);
        // The corners outside the rounded shape must stay see-through, and a new pixmap's content
        // is undefined.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paintBackground(p);
        m_background = pixmap;
        m_backgroundTheme = theme;
    }
    return m_background;
}

const QPixmap &RaceTrack::carPixmap(RaceCar car, qreal dpr) const
{
    QPixmap &cached = m_cars[laneIndex(car)];
    // Theme and widget size are not in the key: the car's colours are fixed and its size depends
    // only on the mode, which the constructor sets.
    if (cached.isNull() || cached.devicePixelRatio() != dpr) {
        const QSizeF size = look().car;
        // The margin goes on all sides: a playing car needs 56 x 40 px, or 112 x 80 at a ratio of
        // 2.
        const QSize pixels = ((size + QSizeF(2 * kCarMargin, 2 * kCarMargin)) * dpr).toSize();
        // The drop shadow: the car's shape blurred, offset and tinted.
        QImage shape(pixels, QImage::Format_ARGB32_Premultiplied);
        shape.setDevicePixelRatio(dpr);
        shape.fill(Qt::transparent);
        {
            // The block ends this painter before the blur works on the image's pixels.
            QPainter p(&shape);
            paintRaceCar(p, QRectF(QPointF(kCarMargin, kCarMargin + kShadowY), size), car);
            // SourceIn keeps the tint only where the car has already left alpha, which turns the
            // coloured car into a flat silhouette.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(QRectF(QPointF(0, 0), QSizeF(pixels) / dpr), rgbaColor(0, 0, 0, 0.3));
        }
        gaussianBlur(shape, kShadowBlur / 2 * dpr);
        {
            // The car itself goes on after the blur, so it stays crisp above its shadow.
            QPainter p(&shape);
            paintRaceCar(p, QRectF(QPointF(kCarMargin, kCarMargin), size), car);
        }
        cached = QPixmap::fromImage(shape);
        cached.setDevicePixelRatio(dpr);
    }
    return cached;
}

void RaceTrack::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    p.drawPixmap(0, 0, background(dpr));
    p.setRenderHint(QPainter::Antialiasing);
    for (RaceCar car : {RaceCar::Player, RaceCar::Computer}) {
        const QRectF road = roadRect(car);
        p.save();
        // Hides the parts of the car and its shadow that lie beyond the road's rounded ends.
        p.setClipPath(roundedRectPath(road, 10));
        if (m_mode == Mode::Playing) {
            const QRectF fill = fillRect(car);
            if (fill.width() > 0) {
                p.setOpacity(0.15);
                p.setPen(Qt::NoPen);
                p.setBrush(hexColor(car == RaceCar::Player ? 0x4c6ef5 : 0xf59e0b));
                p.drawPath(roundedRectPath(fill, 10));
                // Back to full opacity, or the car would be drawn at 15 % as well.
                p.setOpacity(1);
            }
        }
        // The picture begins one margin before the car, so shifting it back puts the car's body
        // exactly on carRect.
        p.drawPixmap(carRect(car).topLeft() - QPointF(kCarMargin, kCarMargin), carPixmap(car, dpr));
        p.restore();
    }
}

} // namespace velandoria
