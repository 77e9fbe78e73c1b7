/*
 * Pumps Qt events in slices of at most 10 ms until time is up.
 */
#include "settle.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace velandoria {

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace velandoria
