/*
 * Moves a linear progress between 0 and 1 and eases it only when value() is read. setTarget() runs
 * from wherever the progress stands, jumpTo() sets it at once, and both lead to repaints of the
 * owner and the added widgets. After followingHover() the event filter turns Enter and Leave into
 * setTarget() calls.
 */
#include "ui/motion/transition.h"

#include <QEvent>
#include <QWidget>

#include <cmath>

namespace velandoria {

Transition::Transition(QWidget *owner, int durationMs, const Curve &curve)
    : QObject(owner), m_owner(owner), m_duration(durationMs), m_curve(curve)
{
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toReal();
        if (m_owner)
            m_owner->update();
        for (const QPointer<QWidget> &widget : m_alsoRepaint)
            if (widget)
                widget->update();
    });
}

Transition *Transition::followingHover()
{
    if (m_owner)
        m_owner->installEventFilter(this);
    return this;
}

void Transition::alsoRepaint(QWidget *widget)
{
    m_alsoRepaint.append(widget);
}

bool Transition::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner) {
        if (event->type() == QEvent::Enter)
            setTarget(true);
        else if (event->type() == QEvent::Leave)
            setTarget(false);
    }
    return false;
}

void Transition::setTarget(bool on)
{
    // Already there or on the way: restarting would only disturb the run.
    if (on == m_target && (m_animation.state() == QAbstractAnimation::Running || m_progress == (on ? 1 : 0)))
        return;
    m_target = on;
    const qreal goal = on ? 1 : 0;
    m_animation.stop();
    // The time shrinks with the distance left, keeping the speed constant: at progress 0.25 a 200
    // ms transition needs 50 ms to return to 0.
    const int duration = int(std::round(m_duration * std::abs(goal - m_progress)));
    if (duration <= 0) {
        jumpTo(on);
        return;
    }
    m_animation.setStartValue(m_progress);
    m_animation.setEndValue(goal);
    m_animation.setDuration(duration);
    m_animation.start();
}

void Transition::jumpTo(bool on)
{
    m_animation.stop();
    m_target = on;
    m_progress = on ? 1 : 0;
    if (m_owner)
        m_owner->update();
    for (const QPointer<QWidget> &widget : m_alsoRepaint)
        if (widget)
            widget->update();
}

qreal Transition::value() const
{
    // Easing the position rather than each run means a reversal halfway retraces the same curve
    // without a jump.
    return m_curve.at(m_progress);
}

bool Transition::isRunning() const
{
    return m_animation.state() == QAbstractAnimation::Running;
}

QColor mixColor(const QColor &from, const QColor &to, qreal t)
{
    // Both colours are converted to RGB first, so that the channels read below are comparable
    // whatever model they were given in. Alpha is blended like the others.
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace velandoria
