/*
 * Fades a widget in by attaching an effect and driving its look from a one-shot Playback. The
 * starting look is set before the effect is attached, so the widget is not drawn opaque first;
 * step() then updates it and removes the effect at the end.
 */
#include "ui/motion/fade_in.h"

#include "ui/motion/animation_curves.h"
#include "ui/paint/opacity_effect.h"
#include "ui/motion/playback.h"

#include <QWidget>

#include <algorithm>

namespace velandoria {

FadeIn::FadeIn(QWidget *target, int durationMs)
    : QObject(target), m_effect(new OpacityEffect(target))
{
    const FadeInFrame start = fadeInFrame(0);
    m_effect->setLook(start.opacity, start.offsetY);
    target->setGraphicsEffect(m_effect);
    m_playback = new Playback(this, durationMs, [this](qreal t) { step(t); });
    m_playback->start();
}

void FadeIn::step(qreal t)
{
    if (!m_effect)
        return;
    // With a 300 ms fade, 90 ms on the clock and an animation at 0.1, t becomes 0.3.
    if (m_clock && t < 1)
        t = std::clamp(qreal(m_clock() - m_startedAtMs) / m_playback->durationMs(), t, qreal(1));
    if (t >= 1) {
        // The clock can reach the end before the animation does, so the playback is stopped here.
        m_playback->stop();
        // The effect renders through an offscreen picture: drop it once the fade is done.
        static_cast<QWidget *>(parent())->setGraphicsEffect(nullptr);
        return;
    }
    const FadeInFrame frame = fadeInFrame(t);
    m_effect->setLook(frame.opacity, frame.offsetY);
}

void FadeIn::followClock(std::function<qint64()> clock, qint64 startedAtMs)
{
    m_clock = std::move(clock);
    m_startedAtMs = startedAtMs;
    if (m_playback->isRunning())
        step(m_playback->progress());
}

bool FadeIn::isRunning() const
{
    return m_playback->isRunning();
}

qreal FadeIn::opacity() const
{
    return m_effect ? m_effect->opacity() : 1;
}

qreal FadeIn::offsetY() const
{
    return m_effect ? m_effect->offsetY() : 0;
}

} // namespace velandoria
