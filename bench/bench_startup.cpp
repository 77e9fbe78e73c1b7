// The start-up path in-process, step by step, so that a step that grows shows here: the
// application context, the application object, the main window to its first frame, and
// the home screen made and painted after it. bench/startup.sh measures the whole start as
// a user sees it. The window steps open it as the program does: the frame alone to its
// first frame, then the menus and the home screen.
#include "host/base/app_identity.h"
#include "host/application_context.h"
#include "host/main_window.h"
#include "host/base/resource_store.h"
#include "host/window_icon.h"
#include "ui/text/fonts.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/theme/theme_controller.h"

#include "frame_background.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

using namespace velandoria;

namespace {

int g_argc = 1;
char g_program[] = "bench_startup";
char *g_argv[] = {g_program, nullptr};

void BM_ApplicationContext(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(buildApplicationContextOnStartupThread());
}
BENCHMARK(BM_ApplicationContext)->Unit(benchmark::kMillisecond);

// The application object as the program makes it: style and the Karen faces' source.
void BM_Application(benchmark::State &state)
{
    const ApplicationContext context = buildApplicationContext();
    for (auto _ : state) {
        QApplication app(g_argc, g_argv);
        QApplication::setApplicationName(AppIdentity::productName.toString());
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        setKarenFontSource(*context.resources);
    }
}
BENCHMARK(BM_Application)->Unit(benchmark::kMillisecond)->Iterations(10);

// What the window steps share: the application (made once the benchmark above is done with
// its own) and a theme.
struct Program {
    Program() : app(g_argc, g_argv)
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        setKarenFontSource(ResourceStore::embedded());
    }
    QApplication app;
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    ThemeController theme{settings, false};
};

Program &program()
{
    static Program p;
    return p;
}

// Shows the window as the program does and processes events until its first frame has
// been painted.
void showToFirstFrame(MainWindow &window)
{
    window.frame()->showControlsAfterFirstFrame();
    window.show();
    while (!window.frame()->hasPaintedFirstFrame())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Waits, a display frame after the first, for the frame's own steps (the screen and the
// theme button shown, the picture's decoding begun) and the picture.
void waitForFirstFrameSteps(MainWindow &window)
{
    bool begun = false;
    window.frame()->afterFirstFrame([&] { begun = true; });
    while (!begun)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    waitForBackground(*window.frame());
}

void BM_WindowToFirstFrame(benchmark::State &state)
{
    Program &p = program();
    for (auto _ : state) {
        MainWindow window(ResourceStore::embedded(), p.theme);
        showToFirstFrame(window);
        state.PauseTiming();
        waitForFirstFrameSteps(window);
        window.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowToFirstFrame)->Unit(benchmark::kMillisecond);

// What follows the first frame: the menus, the home screen up to its own first paint, and
// the window icon handed to the window system.
void BM_AfterFirstFrame(benchmark::State &state)
{
    Program &p = program();
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<MainWindow>(ResourceStore::embedded(), p.theme);
        showToFirstFrame(*window);
        waitForFirstFrameSteps(*window);
        state.ResumeTiming();
        window->installMenus();
        window->screenHost()->navigate(QStringLiteral("/"));
        window->setWindowIcon(windowIcon(ResourceStore::embedded()));
        window->repaint();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AfterFirstFrame)->Unit(benchmark::kMillisecond);

void quietPlatformNotes(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The offscreen platform's notes on window hints and the runtime folder say nothing
    // about start-up.
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(u"propagateSizeHints")
        && !message.startsWith(u"QStandardPaths"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietPlatformNotes);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
