#include "ui/motion/pulse_animation.h"

#include "ui/motion/playback.h"

#include <QEvent>
#include <QWidget>

namespace velandoria {

PulseAnimation::PulseAnimation(QWidget *owner, int cycleMs, Opacity opacityAt, Area area)
    : QObject(owner), m_owner(owner), m_opacity(opacityAt), m_area(std::move(area))
{
    m_playback = new Playback(this, cycleMs, [this](qreal) {
        if (m_owner)
            m_owner->update(m_area());
        emit stepped(opacity());
    }, Playback::kForever);
    owner->installEventFilter(this);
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

qreal PulseAnimation::opacity() const
{
    return isRunning() ? m_opacity(m_playback->progress()) : 1;
}

void PulseAnimation::follow()
{
    const bool run = m_wanted && m_owner && m_owner->isVisible();
    if (run == isRunning())
        return;
    if (run)
        m_playback->start();
    else
        m_playback->stop();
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
