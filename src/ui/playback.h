#pragma once

#include <QObject>
#include <QVariantAnimation>

#include <functional>

namespace velandoria {

// Plays a named animation (a shake, a fade-in, a pulse) on Qt's animation timer: its
// progress runs linearly from 0 to 1 over the duration, once or repeating, and `apply`
// gets every step; the animation's own key frames and curves map the progress to what is
// drawn (raceShakeOffset(), fadeInFrame(), pulseSoftOpacity(), ...). A run that plays out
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
    // A slow look (a pulse) needs far fewer steps than the display's frames: its
    // progress then moves in `steps` equal steps per run, and `apply` gets only the
    // steps that change it. 0 (the default) follows every frame.
    void setSteps(int steps) { m_steps = steps; }

    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }
    qreal progress() const { return m_progress; }
    int durationMs() const { return m_animation.duration(); }

private:
    QVariantAnimation m_animation;
    Apply m_apply;
    qreal m_progress = 0;
    int m_steps = 0;
};

} // namespace velandoria
