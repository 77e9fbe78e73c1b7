#pragma once

#include "host/base/resource_store.h"
#include "host/screen_table.h"
#include "ui/frame/key_dispatcher.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/theme/theme_controller.h"

#include <QAnimationDriver>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

class QImage;
class QString;
class QWidget;

namespace velandoria {

class Screen;

// The program's frame at a size, with its key dispatch and a theme setting of its own.
struct ProgramWindow {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat};
    ThemeController theme{settings, false};
    ScreenFrame frame{ResourceStore::embedded(), theme, screenFactoryFor};
    KeyDispatcher dispatcher{frame.screenHost()};

    explicit ProgramWindow(QSize size = {1400, 900});
    ~ProgramWindow();
    // Shows a screen made with the frame's context and `random` as its random source.
    template<typename S>
    S *open(const QString &address, std::function<double()> random)
    {
        ScreenContext context = frame.screenHost()->context();
        context.random = std::move(random);
        auto *screen = new S(context);
        show(screen, address);
        return screen;
    }
    void show(Screen *screen, const QString &address);
};

// Moves Qt's animation time on quickly while installed, in frames of `frameMs`: a round of
// a game in no time.
class FastForward : public QAnimationDriver
{
public:
    FastForward() { install(); }
    ~FastForward() override { uninstall(); }
    // Frames of `frameMs` until `ms` have passed, with the events that wait delivered
    // before each frame and after the last.
    void run(qint64 ms, qint64 frameMs = 16);
    qint64 elapsed() const override { return m_elapsed; }
    // Milliseconds moved on since this object was made, never reset: a screen's monotonic
    // clock that keeps step with the animation time.
    qint64 now() const { return m_now; }
    std::function<qint64()> clock() const
    {
        return [this] { return m_now; };
    }

protected:
    void start() override;

private:
    qint64 m_elapsed = 0;
    qint64 m_now = 0;
};

// Each iteration sleeps a second in the event loop, as the program does while nothing
// happens, and counts what woke it: the counters timer_events_per_s and repaints_per_s.
void measureIdleWakeups(benchmark::State &state);

enum class Repaint {
    DirtyRegions, // what the window does after an event: repaint the regions it made dirty
    WholeWindow,  // the whole window rendered again: an upper bound
};

// Sends a key press with the key value `key` to `window`, then repaints it as `repaint`
// says; the whole window is rendered into `target`.
void pressKeyAndRepaint(QWidget &window, const QString &key, Repaint repaint, QImage &target);

// The main of a widget benchmark: a QApplication (offscreen unless a platform is set),
// with the embedded Karen font when `karenFont`, then the benchmarks the arguments pick.
int runWidgetBenchmarks(int argc, char **argv, bool karenFont);

} // namespace velandoria
