/*
 * Loops an animation only while it is both wanted and visible. setRunning() records the wish, the
 * event filter reports the owner being shown or hidden, and both lead to follow(), which starts or
 * stops the animation to match.
 */
#include "ui/pulse_animation.h"

#include <QEvent>
#include <QWidget>

namespace velandoria {

PulseAnimation::PulseAnimation(QWidget *owner, int cycleMs, Opacity opacityAt, Area area)
    : QObject(owner), m_owner(owner), m_opacity(opacityAt), m_area(std::move(area))
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(cycleMs);
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] {
        if (m_owner)
            m_owner->update(m_area());
        emit stepped(opacity());
    });
    owner->installEventFilter(this);
}

void PulseAnimation::setRunning(bool running)
{
    m_wanted = running;
    follow();
}

qreal PulseAnimation::opacity() const
{
    return isRunning() ? m_opacity(m_animation.currentValue().toReal()) : 1;
}

void PulseAnimation::follow()
{
    const bool run = m_wanted && m_owner && m_owner->isVisible();
    // Without a change there is no restart, no repaint and no signal.
    if (run == isRunning())
        return;
    if (run)
        m_animation.start();
    else
        m_animation.stop();
    // Also needed after stopping: opacity() is 1 from then on, and the last pulsed look would
    // otherwise stay on screen.
    if (m_owner)
        m_owner->update(m_area());
    emit stepped(opacity());
}

bool PulseAnimation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        follow();
    return false;
}

} // namespace velandoria
