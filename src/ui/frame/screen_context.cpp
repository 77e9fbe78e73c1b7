/*
 * Supplies the program's random numbers and monotonic clock as callables.
 */
#include "ui/frame/screen_context.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

namespace velandoria {

ScreenContext::Random systemRandom()
{
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

ScreenContext::Clock systemClock()
{
    // Started once, on the first call, so all clocks handed out count from the same moment.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return [] { return started.elapsed(); };
}

} // namespace velandoria
