#pragma once

#include <QObject>
#include <QTimer>
#include <QVariantAnimation>

#include <functional>

namespace velandoria {

// Plays a named animation (a shake, a fade-in, a pulse) on Qt's animation timer: its
// progress runs linearly from 0 to 1 over the duration, once or repeating, and `apply`
// gets every step; the animation's own key frames and curves map the progress to what is
// drawn (shakeOffset(), fadeInFrame(), pulseSoftOpacity(), ...). A run that plays out
// always ends with apply(1), so whatever depends on it lands exactly in place.
class Playback : public QObject
{
    Q_OBJECT
public:
    static constexpr int kForever = -1;
    using Apply = std::function<void(qreal progress)>;

    Playback(QObject *owner, int durationMs, Apply apply, int loops = 1);

    // From 0, also when already running.
    void start();
    // Stops where it is, without a last step.
    void stop();
    // Stops and applies the end at once.
    void finish();
    // A slow look (a pulse) needs far fewer steps than the display's frames: with
    // `steps` set, its progress moves in that many equal steps per run on a coarse timer
    // of its own, so the display's frame timer need not run for it (nor wake the
    // program 60 times a second). Set before start(); 0 (the default) follows every
    // frame of Qt's animation timer.
    void setSteps(int steps) { m_steps = steps; }
    int steps() const { return m_steps; }

    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running || m_stepTimer.isActive(); }
    qreal progress() const { return m_progress; }
    int durationMs() const { return m_animation.duration(); }

private:
    void step();

    QVariantAnimation m_animation;
    QTimer m_stepTimer;
    int m_step = 0;
    Apply m_apply;
    qreal m_progress = 0;
    int m_steps = 0;
};

} // namespace velandoria
