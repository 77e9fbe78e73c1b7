// The dictionary typing game at 1400 x 900 over the shipped word list: one key press of a
// game from the key event to the repainted window (a word typed through to the next, and
// Escape on words that no key finishes), and what runs while nothing moves (the menu, and
// the results after a game).
#include "games/dictionary/dictionary_game_screen.h"
#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"
#include "ui/frame/screen_host.h"
#include "ui/game/start_button.h"

#include "frame_background.h"
#include "settle.h"
#include "widget_bench.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace velandoria;

namespace {

// The program's frame showing the dictionary game with a fixed random source: a walk
// through the pool that never repeats a word twice running.
DictionaryGameScreen *openGame(ProgramWindow &window)
{
    auto draws = std::make_shared<int>(0);
    auto *game = window.open<DictionaryGameScreen>(QStringLiteral("/game/dictionary/"), [draws] {
        return std::fmod(0.137 + 0.618 * (*draws)++, 1.0);
    });
    waitForBackground(window.frame);
    settle(500);
    return game;
}

// The key a learner presses next: the one that types the next piece of the word, or
// Escape where no single key continues it (or after a wrong key).
QString nextKey(const DictionaryGame &game)
{
    if (game.wrongKey())
        return QStringLiteral("Escape");
    const std::optional<QString> unit = nextExpectedUnit(game.currentWord(), game.typed());
    if (!unit || !game.currentWord().mid(game.typed().size()).startsWith(*unit))
        return QStringLiteral("Escape");
    return keyValueTyping(*unit).value_or(QStringLiteral("Escape"));
}

void BM_DictionaryKeyToRepaint(benchmark::State &state)
{
    ProgramWindow window;
    DictionaryGameScreen *screen = openGame(window);
    screen->startButton()->click();
    settle(300);
    QImage target(window.frame.size(), QImage::Format_ARGB32_Premultiplied);
    const Repaint repaint = state.range(0) == 0 ? Repaint::DirtyRegions : Repaint::WholeWindow;
    for (auto _ : state)
        pressKeyAndRepaint(window.frame, nextKey(screen->game()), repaint, target);
    state.counters["words"] = screen->game().words();
}
BENCHMARK(BM_DictionaryKeyToRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 0: the game's menu; 1: its results after a game.
void BM_DictionaryIdleWakeups(benchmark::State &state)
{
    ProgramWindow window;
    DictionaryGameScreen *screen = openGame(window);
    if (state.range(0) == 1) {
        FastForward time;
        screen->startButton()->click();
        time.run(92000);
    }
    settle(1200);
    measureIdleWakeups(state);
}
BENCHMARK(BM_DictionaryIdleWakeups)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return velandoria::runWidgetBenchmarks(argc, argv, true);
}
