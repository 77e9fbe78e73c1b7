#pragma once

#include <QAnimationDriver>

#include <functional>

namespace velandoria::testing {

// Time that moves only when the test says so: installed as Qt's animation driver for
// its lifetime, it steps every QVariantAnimation, Transition, Playback and FrameDriver,
// and its clock (for a screen context) reads the same time.
class ManualTime : public QAnimationDriver
{
public:
    ManualTime();
    ~ManualTime() override;

    // Moves time on by `ms` in display frames of `frameMs` (the last one shorter), with
    // the events that are waiting delivered before each frame and after the last, as the
    // event loop would: queued animation starts, repaints.
    void advance(qint64 ms, qint64 frameMs = 16);
    // Delivers the events that are waiting, as the event loop would between two frames.
    static void deliverEvents();
    // Slow pulses step on coarse timers of their own, not on the display's frames: takes
    // `count` steps of every running one under `root`, as its timer would.
    static void stepPulses(QObject *root, int count);
    // The clock: milliseconds since this object was made.
    qint64 now() const { return m_now; }
    std::function<qint64()> clock() const;

    // Whether Qt's animation timer runs: something moves.
    using QAnimationDriver::isRunning;

    // QAnimationDriver
    void advance() override;
    qint64 elapsed() const override { return m_sinceStart; }

protected:
    void start() override;

private:
    void step(qint64 ms);

    qint64 m_now = 0;
    qint64 m_sinceStart = 0;
};

} // namespace velandoria::testing
