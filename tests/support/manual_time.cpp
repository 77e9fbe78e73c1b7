/*
 * Replaces real time for Qt's animations with a counter that tests move by hand. The constructor
 * installs the driver and the destructor removes it; step() moves the clock and the time since the
 * start together.
 */
#include "support/manual_time.h"

#include "ui/motion/playback.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>

namespace velandoria::testing {

ManualTime::ManualTime()
{
    install();
}

ManualTime::~ManualTime()
{
    uninstall();
}

std::function<qint64()> ManualTime::clock() const
{
    // The function reads this object, so it must not be called after the object is gone.
    return [this] { return m_now; };
}

void ManualTime::start()
{
    // Qt's animation timer measures from the moment the driver starts.
    m_sinceStart = 0;
    QAnimationDriver::start();
}

void ManualTime::advance()
{
    step(16);
}

void ManualTime::step(qint64 ms)
{
    m_now += ms;
    m_sinceStart += ms;
    // The clock moves even when no animation is running.
    if (isRunning())
        advanceAnimation();
}

void ManualTime::deliverEvents()
{
    // Qt's animation timer starts and stops through two queued calls, one posting the other.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void ManualTime::stepPulses(QObject *root, int count)
{
    for (Playback *pulse : root->findChildren<Playback *>()) {
        if (pulse->steps() <= 0 || !pulse->isRunning())
            continue;
        QTimer *timer = pulse->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i < count && timer->isActive(); ++i) {
            // A made-up timer event takes the step at once, without waiting for the interval.
            QTimerEvent tick(timer->timerId());
            QCoreApplication::sendEvent(timer, &tick);
        }
    }
}

void ManualTime::advance(qint64 ms, qint64 frameMs)
{
    while (ms > 0) {
        deliverEvents();
        // 40 ms in frames of 16 gives 16, 16 and 8.
        const qint64 frame = std::min(ms, frameMs);
        step(frame);
        ms -= frame;
    }
    deliverEvents();
}

} // namespace velandoria::testing
