// The normal typing game at 1400 x 900: one accepted key press from the key event to the
// repainted window, and what runs while nothing moves (the game menu, the game before a
// round and after one).
#include "games/normal/key_matcher.h"
#include "games/normal/normal_game_action_button.h"
#include "games/normal/normal_game_screen.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/typing_panel.h"
#include "host/base/resource_store.h"
#include "host/screen_table.h"
#include "keyboard/karen_layout.h"
#include "ui/frame/key_dispatcher.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/theme/theme_controller.h"

#include "settle.h"
#include "widget_bench.h"

#include <QAbstractButton>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace velandoria;

namespace {

NormalGameScreen *openGame(ProgramWindow &window, double random)
{
    return window.open<NormalGameScreen>(QStringLiteral("/game/normal/"), [random] { return random; });
}

void BM_NormalKeyToRepaint(benchmark::State &state)
{
    ProgramWindow window;
    NormalGameScreen *game = openGame(window, 0.7); // the 78-code-point text with fused units
    game->actionButton()->click();
    settle(300);
    QImage target(window.frame.size(), QImage::Format_ARGB32_Premultiplied);
    const Repaint repaint = state.range(0) == 0 ? Repaint::DirtyRegions : Repaint::WholeWindow;

    for (auto _ : state) {
        const KeyMatcher *matcher = game->matcher();
        const std::optional<QString> lit =
            matcher->compositeExpected() ? matcher->compositeExpected() : matcher->currentKey();
        if (!lit || matcher->typed().size() > 70) {
            // Near the end: the text cleared, outside the measurement.
            state.PauseTiming();
            game->panel()->clearButton()->click();
            QCoreApplication::processEvents();
            state.ResumeTiming();
            continue;
        }
        pressKeyAndRepaint(window.frame, *keyValueTyping(*lit), repaint, target);
    }
}
BENCHMARK(BM_NormalKeyToRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 0: the game menu; 1: the normal game before a round; 2: after a round.
void BM_IdleWakeups(benchmark::State &state)
{
    ProgramWindow window;
    if (state.range(0) == 0) {
        window.frame.screenHost()->navigate(QStringLiteral("/game/"));
        settle(1000);
    } else {
        NormalGameScreen *game = openGame(window, 0.1);
        if (state.range(0) == 2) {
            FastForward time;
            game->actionButton()->click();
            time.run(62000);
        }
        settle(1200);
    }
    measureIdleWakeups(state);
}
BENCHMARK(BM_IdleWakeups)->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return velandoria::runWidgetBenchmarks(argc, argv, true);
}
