#include "ui/motion/clock_ticker.h"

#include <QPointer>

namespace velandoria {

ClockTicker::ClockTicker(int periodMs, QObject *owner) : QObject(owner), m_animation(this)
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(periodMs);
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QAbstractAnimation::currentLoopChanged, this, [this](int loop) {
        // A late frame may cross several periods at once: every one of them ticks.
        QPointer<ClockTicker> alive(this);
        while (alive && isActive() && m_loop < loop) {
            ++m_loop;
            emit ticked();
        }
    });
}

void ClockTicker::start()
{
    m_loop = 0;
    m_animation.start();
}

void ClockTicker::stop()
{
    m_animation.stop();
}

} // namespace velandoria
