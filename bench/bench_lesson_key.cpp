// One accepted key press on the lesson practice, from the key event to the repainted
// window, at 1400 x 900 on the longest exercise.
#include "host/resource_store.h"
#include "host/screen_table.h"
#include "keyboard/karen_layout.h"
#include "lessons/lesson_screen.h"
#include "settle.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/key_dispatcher.h"
#include "ui/screen_frame.h"
#include "ui/screen_host.h"
#include "ui/theme_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velandoria;

namespace {

void BM_AcceptedKeyToRepaint(benchmark::State &state)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    ThemeController theme(settings, false);
    ScreenFrame frame(ResourceStore::embedded(), theme, screenFactoryFor);
    frame.resize(1400, 900);
    KeyDispatcher dispatcher(frame.screenHost());
    qApp->installEventFilter(&dispatcher);
    frame.screenHost()->navigate(QStringLiteral("/learn/"));
    frame.show();
    frame.waitForBackground();
    auto *screen = qobject_cast<LessonScreen *>(frame.screenHost()->currentScreen());
    screen->levelSelect()->setCurrentIndex(2);
    emit screen->levelSelect()->activated(2);
    screen->exerciseSelect()->setCurrentIndex(1);
    emit screen->exerciseSelect()->activated(1); // Advanced 2, 200 code points
    QImage target(frame.size(), QImage::Format_ARGB32_Premultiplied);
    settle(600); // let the fade-in finish and the caches fill
    {
        QPainter painter(&target);
        frame.render(&painter);
    }

    for (auto _ : state) {
        if (screen->practice().completed()) {
            state.PauseTiming();
            emit screen->retryButton()->clicked();
            state.ResumeTiming();
        }
        const QString key = *keyValueTyping(*screen->practice().currentKey());
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(&frame, &press);
        if (state.range(0) == 0) {
            // What the window does: repaint the regions the key press made dirty.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        } else {
            QPainter painter(&target);
            frame.render(&painter); // the whole window: an upper bound
        }
    }
    qApp->removeEventFilter(&dispatcher);
}
BENCHMARK(BM_AcceptedKeyToRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    loadKarenFont(ResourceStore::embedded());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
