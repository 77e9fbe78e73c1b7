#include "widget_bench.h"

#include "host/resource_store.h"
#include "host/screen_table.h"
#include "ui/fonts.h"
#include "ui/screen_host.h"

#include "settle.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace velandoria {

BenchFrame::BenchFrame() : frame(ResourceStore::embedded(), theme, screenFactoryFor)
{
    frame.resize(1400, 900);
    qApp->installEventFilter(&dispatcher);
    frame.show();
    frame.waitForBackground();
}

BenchFrame::~BenchFrame()
{
    qApp->removeEventFilter(&dispatcher);
}

void BenchFrame::show(Screen *screen, const QString &address)
{
    frame.screenHost()->showScreen(screen, address);
    settle(500);
}

void FastForward::run(qint64 ms, qint64 frameMs)
{
    for (; ms > 0; ms -= frameMs) {
        QCoreApplication::processEvents();
        m_elapsed += std::min(ms, frameMs);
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
