/*
 * Runs an endless Playback while its widget can be seen and reports the value to draw.
 * setRunning() and the event filter both lead to follow(), which compares what is wanted with the
 * widget's state and starts or stops the playback. Each step repaints the area and emits
 * stepped().
 */
#include "ui/motion/pulse_animation.h"

#include "ui/motion/playback.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace velandoria {

PulseAnimation::PulseAnimation(QWidget *owner, int cycleMs, Value value, Area area)
    : QObject(owner), m_owner(owner), m_value(std::move(value)), m_area(std::move(area))
{
    m_playback = new Playback(this, cycleMs, [this](qreal) {
        if (m_owner && m_area)
            m_owner->update(m_area());
        emit stepped(opacity());
    }, Playback::kForever);
    // A 2000 ms cycle gets 20 steps, 100 ms apart. At least 1 is kept, since 0 would make the
    // playback follow every display frame.
    m_playback->setSteps(std::max(1, cycleMs * kStepsPerSecond / 1000));
    owner->installEventFilter(this);
}

void PulseAnimation::setStepsPerCycle(int steps)
{
    m_playback->setSteps(steps);
}

void PulseAnimation::setRunning(bool running)
{
    m_wanted = running;
    follow();
}

bool PulseAnimation::isRunning() const
{
    return m_playback->isRunning();
}

qreal PulseAnimation::progress() const
{
    return isRunning() ? m_playback->progress() : 0;
}

qreal PulseAnimation::opacity() const
{
    return isRunning() ? m_value(m_playback->progress()) : 1;
}

void PulseAnimation::follow()
{
    // Minimising sends hide events, restoring show events, to every shown widget of the
    // window, though they stay visible.
    const bool run = m_wanted && m_owner && m_owner->isVisible() && m_owner->isActiveWindow() &&
                     !m_owner->window()->isMinimized();
    // Many of the filtered events change nothing; without this return a running pulse would start
    // again from 0.
    if (run == isRunning())
        return;
    if (run)
        m_playback->start();
    else
        m_playback->stop();
    // Stopping applies no last step, so the resting value of 1 is repainted and announced here.
    if (m_owner && m_area)
        m_owner->update(m_area());
    emit stepped(opacity());
}

bool PulseAnimation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_owner)
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    // The window's activation reaches its shown widgets as these two.
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        follow();
        break;
    default:
        break;
    }
    return false;
}

} // namespace velandoria
