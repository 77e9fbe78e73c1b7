// One accepted key press on the lesson practice, from the key event to the repainted
// window, at 1400 x 900 on the longest exercise.
#include "host/base/resource_store.h"
#include "host/screen_table.h"
#include "keyboard/karen_layout.h"
#include "lessons/lesson_screen.h"
#include "ui/widgets/controls.h"
#include "ui/frame/key_dispatcher.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/theme/theme_controller.h"

#include "frame_background.h"
#include "settle.h"
#include "widget_bench.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velandoria;

namespace {

// Drives a real lesson screen inside the program's frame, always pressing the key the practice
// expects next. Argument 0 repaints only the dirty regions, argument 1 the whole window.
void BM_AcceptedKeyToRepaint(benchmark::State &state)
{
    // The settings live in a temporary directory, so a run starts from an empty file and leaves
    // the user's own untouched.
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    ThemeController theme(settings, false);
    ScreenFrame frame(ResourceStore::embedded(), theme, screenFactoryFor);
    frame.resize(1400, 900);
    KeyDispatcher dispatcher(frame.screenHost());
    // Filtering on the application lets the dispatcher see key events before the widgets they are
    // sent to.
    qApp->installEventFilter(&dispatcher);
    frame.screenHost()->navigate(QStringLiteral("/learn/"));
    frame.show();
    waitForBackground(frame);
    auto *screen = qobject_cast<LessonScreen *>(frame.screenHost()->currentScreen());
    screen->levelSelect()->setCurrentIndex(2);
    // Emitted by hand to stand in for a user's choice; the level goes first, then the exercise
    // within it.
    emit screen->levelSelect()->activated(2);
    screen->exerciseSelect()->setCurrentIndex(1);
    emit screen->exerciseSelect()->activated(1); // Advanced 2, 200 code points
    QImage target(frame.size(), QImage::Format_ARGB32_Premultiplied);
    const Repaint repaint = state.range(0) == 0 ? Repaint::DirtyRegions : Repaint::WholeWindow;
    settle(600); // let the fade-in finish and the caches fill
    {
        // One full render before the loop keeps first-paint work out of the timings; the braces
        // end the painter before the target is used again.
        QPainter painter(&target);
        frame.render(&painter);
    }

    for (auto _ : state) {
        // A finished text has no next key to press, so it is restarted with the clock paused.
        if (screen->practice().completed()) {
            state.PauseTiming();
            emit screen->retryButton()->clicked();
            state.ResumeTiming();
        }
        pressKeyAndRepaint(frame, *keyValueTyping(*screen->practice().currentKey()), repaint, target);
    }
    qApp->removeEventFilter(&dispatcher);
}
BENCHMARK(BM_AcceptedKeyToRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return velandoria::runWidgetBenchmarks(argc, argv, true);
}
