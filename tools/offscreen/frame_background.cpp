/*
 * Turns the frame's signal-based background request into a blocking call with a time limit.
 */
#include "frame_background.h"

#include "ui/frame/screen_frame.h"

#include <QEventLoop>
#include <QTimer>

namespace velandoria {

bool waitForBackground(ScreenFrame &frame, int timeoutMs)
{
    if (frame.size().isEmpty())
        return false;
    frame.requestBackground();
    if (frame.hasBackground())
        return true;
    QEventLoop loop;
    QObject::connect(&frame, &ScreenFrame::backgroundReady, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Signal or timer may have ended the loop, so the frame decides.
    return frame.hasBackground();
}

} // namespace velandoria
