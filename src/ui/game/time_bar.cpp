/*
 * Draws a track with a fill whose width glides to the percent it was last given, in a colour
 * chosen by a second percent. setPercent() starts m_motion, which runs from 0 to 1; each tick
 * mixes m_from and the target into m_shown, and painting reads m_shown. jumpTo() sets the same
 * state without a motion. The look is fetched anew through currentLook() wherever it is needed, so
 * a change in what the look function returns shows at the next paint.
 */
#include "ui/game/time_bar.h"

#include "ui/theme/theme_source.h"
#include "ui/motion/transition.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace velandoria {

QColor TimeBarLook::fillColor(int percent) const
{
    // Both limits are exclusive: with the defaults 31 is plenty, 30 is some, 11 is some and 10 is
    // little.
    return percent > plentyAbove ? plenty : percent > someAbove ? some : little;
}

TimeBar::TimeBar(LookFor look, QWidget *parent) : QWidget(parent), m_look(std::move(look))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Time left"));
    m_motion.setStartValue(0.0);
    m_motion.setEndValue(1.0);
    // This calls the look function during construction, so whatever it reads must be set by then.
    m_fromColor = currentLook().fillColor(0);
    connect(&m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const qreal t = value.toReal();
        // From 0.8 towards 50 percent, halfway through: 0.8 + (0.5 - 0.8) * 0.5 = 0.65.
        m_shown = m_from + (m_percent / 100.0 - m_from) * t;
        update();
    });
}

Theme TimeBar::theme() const
{
    return themeOf(this);
}

TimeBarLook TimeBar::currentLook() const
{
    return m_look(theme());
}

void TimeBar::setPercent(int percent, int colourPercent)
{
    percent = std::clamp(percent, 0, 100);
    colourPercent = std::clamp(colourPercent, 0, 100);
    if (percent == m_percent && colourPercent == m_colourPercent)
        return;
    // Taken before the percents and the motion change, because fillColor() reads both: this is the
    // colour on screen now, from which the next blend starts.
    m_fromColor = fillColor();
    m_colourPercent = colourPercent;
    // Only the colour differs, so the width's motion is not restarted.
    if (percent == m_percent) {
        update();
        return;
    }
    m_percent = percent;
    // Starting from the drawn width, not the old target, keeps the fill from jumping when a new
    // percent arrives in mid-motion.
    m_from = m_shown;
    m_motion.stop();
    m_motion.setDuration(std::max(1, currentLook().durationMs));
    m_motion.start();
    setAccessibleDescription(QStringLiteral("%1%").arg(percent));
    update();
}

void TimeBar::jumpTo(int percent)
{
    // With the motion stopped, fillColor() returns the target colour without blending.
    m_motion.stop();
    m_percent = std::clamp(percent, 0, 100);
    m_colourPercent = m_percent;
    m_shown = m_percent / 100.0;
    m_from = m_shown;
    setAccessibleDescription(QStringLiteral("%1%").arg(m_percent));
    update();
}

QColor TimeBar::fillColor() const
{
    const TimeBarLook look = currentLook();
    const QColor target = look.fillColor(m_colourPercent);
    if (!look.colourMoves || !isMoving())
        return target;
    return mixColor(m_fromColor, target, m_motion.currentValue().toReal());
}

QRectF TimeBar::fillRect() const
{
    const TimeBarLook look = currentLook();
    const qreal top = (height() - look.height) / 2;
    // A track 200 wide with m_shown at 0.65 gets a fill of 130.
    return QRectF(0, top, width() * std::clamp<qreal>(m_shown, 0, 1), look.height);
}

QSize TimeBar::sizeHint() const
{
    return QSize(100, int(std::ceil(currentLook().height)));
}

QSize TimeBar::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void TimeBar::paintEvent(QPaintEvent *)
{
    const TimeBarLook look = currentLook();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, (height() - look.height) / 2, width(), look.height);
    BoxStyle trackBox;
    trackBox.fill = look.track;
    trackBox.radius = look.trackRadius;
    paintBox(p, track, trackBox);
    const QRectF fill = fillRect();
    if (fill.width() <= 0)
        return;
    // A fill narrower than its rounding is cut from the fully rounded track's shape.
    p.setClipPath(roundedRectPath(track, look.trackRadius));
    BoxStyle fillBox;
    fillBox.fill = fillColor();
    fillBox.radius = look.fillRadius;
    paintBox(p, fill, fillBox);
}

} // namespace velandoria
