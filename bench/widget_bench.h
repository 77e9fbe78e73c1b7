#pragma once

#include "ui/key_dispatcher.h"
#include "ui/screen_frame.h"
#include "ui/theme_controller.h"

#include <QAnimationDriver>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

class QImage;
class QString;
class QWidget;

namespace velandoria {

// The program's frame at 1400 x 900 over the embedded store, shown, with the window's key
// dispatch and a theme setting of its own; its background loads have finished.
struct BenchWindow {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat};
    ThemeController theme{settings, false};
    ScreenFrame frame;
    KeyDispatcher dispatcher{frame.screenHost()};
    BenchWindow();
    ~BenchWindow();
};

// Moves Qt's animation time on quickly while installed: a round of a game in no time.
class FastForward : public QAnimationDriver
{
public:
    FastForward() { install(); }
    ~FastForward() override { uninstall(); }
    // `ms` of animation time in 16 ms frames, the events delivered before each.
    void run(qint64 ms);
    qint64 elapsed() const override { return m_elapsed; }

protected:
    void start() override;

private:
    qint64 m_elapsed = 0;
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
