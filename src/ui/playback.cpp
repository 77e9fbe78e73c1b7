/*
 * Feeds the values of a linear 0 to 1 animation to the callback, rounded down to whole steps if a
 * step count is set.
 */
#include "ui/playback.h"

#include <cmath>

namespace velandoria {

Playback::Playback(QObject *owner, int durationMs, Apply apply, int loops)
    : QObject(owner), m_apply(std::move(apply))
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(durationMs);
    m_animation.setLoopCount(loops);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        qreal progress = value.toReal();
        if (m_steps > 0) {
            // With 4 steps, 0.6 becomes floor(2.4) / 4 = 0.5, and further values below 0.75 are
            // dropped as repeats.
            progress = std::floor(progress * m_steps) / m_steps;
            if (progress == m_progress)
                return;
        }
        m_progress = progress;
        if (m_apply)
            m_apply(m_progress);
    });
}

void Playback::start()
{
    // start() does nothing on a running animation, so it is stopped first.
    m_animation.stop();
    m_animation.start();
}

void Playback::stop()
{
    m_animation.stop();
}

void Playback::finish()
{
    m_animation.stop();
    m_progress = 1;
    if (m_apply)
        m_apply(1);
}

} // namespace velandoria
