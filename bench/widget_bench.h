#pragma once

class QImage;
class QString;
class QWidget;

namespace velandoria {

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
