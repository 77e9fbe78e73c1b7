/*
 * Feeds a linear progress to `apply` from one of two sources: the animation on each frame, or a
 * timer in equal jumps when m_steps is set. The animation object holds duration and loop count for
 * both, so step() reads them even though the animation itself is idle.
 */
#include "ui/motion/playback.h"

#include <algorithm>

namespace velandoria {

Playback::Playback(QObject *owner, int durationMs, Apply apply, int loops)
    : QObject(owner), m_apply(std::move(apply))
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(durationMs);
    m_animation.setLoopCount(loops);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        if (m_apply)
            m_apply(m_progress);
    });
    m_stepTimer.setParent(this);
    m_stepTimer.setTimerType(Qt::CoarseTimer);
    connect(&m_stepTimer, &QTimer::timeout, this, &Playback::step);
}

void Playback::start()
{
    stop();
    if (m_steps <= 0) {
        m_animation.start();
        return;
    }
    m_step = 0;
    m_progress = 0;
    if (m_apply)
        m_apply(0);
    m_stepTimer.start(std::max(1, m_animation.duration() / m_steps));
}

void Playback::step()
{
    ++m_step;
    const int loops = m_animation.loopCount();
    // The last step goes through finish(), because the modulo below would wrap the progress to 0
    // instead of ending at 1. With 20 steps, step 5 gives 0.25.
    if (loops != kForever && m_step >= m_steps * loops) {
        finish();
        return;
    }
    m_progress = qreal(m_step % m_steps) / m_steps;
    if (m_apply)
        m_apply(m_progress);
}

void Playback::stop()
{
    m_animation.stop();
    m_stepTimer.stop();
}

void Playback::finish()
{
    stop();
    m_progress = 1;
    if (m_apply)
        m_apply(1);
}

} // namespace velandoria
