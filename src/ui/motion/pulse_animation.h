#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

namespace velandoria {

class Playback;

// An endless slow animation of a small part of a widget (pulseSoft, pulse, a start
// button's glow). It plays only while `setRunning(true)` asks for it and the learner can
// see it: its widget shown, its window active and not minimised. Otherwise it rests, and
// nothing ticks. A pulse over seconds needs far fewer steps than the display's frames:
// it steps `stepsPerCycle` times a cycle on a coarse timer of its own, so the display's
// frame timer stays idle, and each step repaints only the part.
class PulseAnimation : public QObject
{
    Q_OBJECT
public:
    using Value = std::function<qreal(qreal t)>; // over one cycle, t from 0 to 1
    using Area = std::function<QRect()>;         // what a step repaints, in the owner
    // Steps a second of a pulse: far fewer than the display's frames.
    static constexpr int kStepsPerSecond = 10;

    PulseAnimation(QWidget *owner, int cycleMs, Value value, Area area);

    // kStepsPerSecond over each second of the cycle unless set; set before it first runs.
    void setStepsPerCycle(int steps);
    void setRunning(bool running);
    bool isRunning() const;
    // Where the cycle is now, from 0 to 1: 0 while not running.
    qreal progress() const;
    // The value to draw with now: 1 while not running.
    qreal opacity() const;

signals:
    // The value changed: a step of the animation, or its start or stop.
    void stepped(qreal opacity);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QPointer<QWidget> m_owner;
    Value m_value;
    Area m_area;
    bool m_wanted = false;
    Playback *m_playback;
};

} // namespace velandoria
