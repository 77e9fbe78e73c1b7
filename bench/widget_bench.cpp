/*
 * Drives the program's frame for benchmarks: a window with its key dispatch, animation time that
 * moves without waiting, a count of idle wake-ups and a key press with its repaint.
 * runWidgetBenchmarks creates the QApplication before any benchmark runs, because the
 * application-wide event filters and event loops used by the rest depend on it. Animation time
 * under a FastForward advances only inside run().
 */
#include "widget_bench.h"

#include "host/base/resource_store.h"
#include "settle.h"
#include "ui/text/fonts.h"
#include "ui/frame/screen_host.h"

#include "frame_background.h"
#include "settle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace velandoria {

ProgramWindow::ProgramWindow(QSize size)
{
    frame.resize(size);
    qApp->installEventFilter(&dispatcher);
    frame.show();
    waitForBackground(frame);
}

ProgramWindow::~ProgramWindow()
{
    qApp->removeEventFilter(&dispatcher);
}

void ProgramWindow::show(Screen *screen, const QString &address)
{
    frame.screenHost()->showScreen(screen, address);
    settle(500);
}

void FastForward::run(qint64 ms, qint64 frameMs)
{
    // run(40, 16) makes frames of 16, 16 and 8 ms, as the last is cut to what remains. frameMs
    // must be positive or the loop never ends. Both clocks move before advanceAnimation(), which
    // reads elapsed().
    for (; ms > 0; ms -= frameMs) {
        QCoreApplication::processEvents();
        m_elapsed += std::min(ms, frameMs);
        m_now += std::min(ms, frameMs);
        if (isRunning())
            advanceAnimation();
    }
    QCoreApplication::processEvents();
}

void FastForward::start()
{
    m_elapsed = 0;
    QAnimationDriver::start();
}

namespace {

// Counts what wakes the program up: timer events and repaints.
class Wakeups : public QObject
{
public:
    int timers = 0;
    int paints = 0;
    const QObject *own = nullptr; // the measurement's own timer

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The one-second timer that ends each iteration is left out, so it does not count as a
        // wake-up of the program.
        if (event->type() == QEvent::Timer && watched != own)
            ++timers;
        else if (event->type() == QEvent::UpdateRequest)
            ++paints;
        return false;
    }
};

} // namespace

void measureIdleWakeups(benchmark::State &state)
{
    Wakeups wakeups;
    qApp->installEventFilter(&wakeups);
    qint64 measuredMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QEventLoop loop;
        QTimer second;
        second.setSingleShot(true);
        wakeups.own = &second;
        QObject::connect(&second, &QTimer::timeout, &loop, &QEventLoop::quit);
        second.start(1000);
        loop.exec();
        // The timer may fire a little early or late, so the rates divide by measured time: 303
        // timer events in three rounds of 1010 ms give 100 per second.
        measuredMs += timer.elapsed();
    }
    qApp->removeEventFilter(&wakeups);
    const double seconds = measuredMs / 1000.0;
    state.counters["timer_events_per_s"] = wakeups.timers / seconds;
    state.counters["repaints_per_s"] = wakeups.paints / seconds;
}

void pressKeyAndRepaint(QWidget &window, const QString &key, Repaint repaint, QImage &target)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
    QApplication::sendEvent(&window, &press);
    if (repaint == Repaint::DirtyRegions) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    } else {
        QPainter painter(&target);
        window.render(&painter);
    }
}

int runWidgetBenchmarks(int argc, char **argv, bool karenFont)
{
    // QApplication picks its platform plugin while it is constructed, so the variable must be set
    // before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (karenFont)
        loadKarenFont(ResourceStore::embedded());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace velandoria
