#pragma once

#include "ui/key_dispatcher.h"
#include "ui/screen_frame.h"
#include "ui/theme_controller.h"

#include <QAnimationDriver>
#include <QSettings>
#include <QTemporaryDir>

class QImage;
class QString;
class QWidget;

namespace velandoria {

class Screen;

// The program's frame at 1400 x 900 in the light theme, with the window's key dispatch.
struct BenchFrame {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat};
    ThemeController theme{settings, false};
    ScreenFrame frame;
    KeyDispatcher dispatcher{frame.screenHost()};

    BenchFrame();
    ~BenchFrame();
    // Shows a screen made with the frame's context under its address, and lets it settle.
    void show(Screen *screen, const QString &address);
};

// Moves Qt's animation time on quickly while installed: a round of a game in no time.
class FastForward : public QAnimationDriver
{
public:
    FastForward() { install(); }
    ~FastForward() override { uninstall(); }
    // Frames of `frameMs` until `ms` have passed, with the events that wait delivered
    // before each frame and after the last.
    void run(qint64 ms, qint64 frameMs = 16);
    qint64 elapsed() const override { return m_elapsed; }

protected:
    void start() override;

private:
    qint64 m_elapsed = 0;
};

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
