#pragma once

#include <QObject>

#include <functional>

namespace velandoria {

// The time of one display frame.
struct FrameTime {
    qint64 elapsedMs = 0; // since start()
    qint64 deltaMs = 0;   // since the previous frame; 0 on the first
};

// Calls back once per display frame, for continuous motion (a game's moving scene).
//
// Frames come from Qt's animation timer, the one that also drives every QVariantAnimation
// and Transition, and only between start() and stop(): while no driver runs and no
// animation plays, no timer runs at all. A test that installs a manual QAnimationDriver
// steps these frames together with every other animation.
//
// The driver belongs to its owner (a screen or one of its widgets), so leaving the
// screen stops it.
class FrameDriver : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void(const FrameTime &frame)>;

    FrameDriver(QObject *owner, Callback onFrame);
    ~FrameDriver() override;

    // Starts from elapsed 0; the first frame arrives with the next tick of the animation
    // timer, never from within start(). Starting a running driver restarts it.
    void start();
    void stop();
    bool isRunning() const;
    qint64 elapsedMs() const;

private:
    class Ticker;
    Ticker *m_ticker;
};

} // namespace velandoria
