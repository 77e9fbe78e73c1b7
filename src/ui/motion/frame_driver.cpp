/*
 * Turns Qt's animation timer into frame callbacks carrying elapsed and delta times. FrameDriver
 * forwards to its Ticker, whose updateCurrentTime() works out each delta from the time kept in
 * m_last.
 */
#include "ui/motion/frame_driver.h"

#include <QAbstractAnimation>

namespace velandoria {

// An endless animation whose time steps are the display frames.
class FrameDriver::Ticker : public QAbstractAnimation
{
public:
    Ticker(QObject *parent, Callback onFrame) : QAbstractAnimation(parent), m_onFrame(std::move(onFrame)) {}

    int duration() const override { return -1; }

    void begin()
    {
        // Starting an animation that already runs does nothing in Qt, so a restart has to stop it
        // first.
        stop();
        m_last = 0;
        // Starting sets the time to 0 at once; that is not a frame.
        m_starting = true;
        start();
        m_starting = false;
    }

protected:
    void updateCurrentTime(int currentTime) override
    {
        if (m_starting)
            return;
        const FrameTime frame{currentTime, currentTime - m_last};
        // Stored before the callback, so that a restart from inside it keeps its reset to 0. After
        // a frame at 16 ms, one at 33 ms has a delta of 17.
        m_last = currentTime;
        if (m_onFrame)
            m_onFrame(frame);
    }

private:
    Callback m_onFrame;
    qint64 m_last = 0;
    bool m_starting = false;
};

FrameDriver::FrameDriver(QObject *owner, Callback onFrame)
    : QObject(owner), m_ticker(new Ticker(this, std::move(onFrame)))
{
}

FrameDriver::~FrameDriver() = default;

void FrameDriver::start()
{
    m_ticker->begin();
}

void FrameDriver::stop()
{
    m_ticker->stop();
}

bool FrameDriver::isRunning() const
{
    return m_ticker->state() == QAbstractAnimation::Running;
}

qint64 FrameDriver::elapsedMs() const
{
    return m_ticker->currentTime();
}

} // namespace velandoria
