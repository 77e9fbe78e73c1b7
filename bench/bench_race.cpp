// The racing car game at 1400 x 900: one correct key press from the key event to the
// repainted prompt card and track, the computer car's 150 ms step with its repaint, and
// one display frame while the cars move.
#include "games/car/race_screen.h"
#include "ui/widgets/controls.h"
#include "ui/game/results_card.h"
#include "ui/frame/screen_host.h"
#include "ui/game/start_button.h"
#include "keyboard/karen_layout.h"

#include "widget_bench.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

using namespace velandoria;

namespace {

// The frame showing a Beginner race under way; prompts follow one another through the pool.
struct RaceWindow : ProgramWindow {
    RaceScreen *race = nullptr;
    int draws = 0;

    RaceWindow()
    {
        ScreenContext context = frame.screenHost()->context();
        context.random = [this] { return double((draws++ * 7) % 16) / 16 + 0.01; };
        race = new RaceScreen(context);
        show(race, QStringLiteral("/game/car/"));
        race->startButton()->click();
        countDown();
    }

    // The countdown and the race view's fade-in.
    void countDown()
    {
        FastForward time;
        time.run(3000);
    }

    // A new race once the learner's car nears the line (outside the measurement).
    void keepRacing()
    {
        if (race->race().phase() == Race::Phase::Playing && race->race().playerProgress() < 85)
            return;
        if (race->race().phase() == Race::Phase::Playing) {
            FastForward time;
            time.run(80'000, 1000);
        }
        race->results()->primaryButton()->click();
        countDown();
    }
};

void BM_RaceKeyToRepaint(benchmark::State &state)
{
    RaceWindow window;
    QImage target(window.frame.size(), QImage::Format_ARGB32_Premultiplied);
    const Repaint repaint = state.range(0) == 0 ? Repaint::DirtyRegions : Repaint::WholeWindow;
    for (auto _ : state) {
        state.PauseTiming();
        window.keepRacing();
        const QString key = *keyValueTyping(window.race->race().prompt());
        state.ResumeTiming();
        pressKeyAndRepaint(window.frame, key, repaint, target);
    }
}
BENCHMARK(BM_RaceKeyToRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 0: the computer's 150 ms step: a frame that crosses it and the next frame, in which the
// track starts moving and is repainted; 1: one 16 ms frame while the cars move.
void BM_RaceTimeStep(benchmark::State &state)
{
    RaceWindow window;
    FastForward time;
    const bool step = state.range(0) == 0;
    time.run(16);
    for (auto _ : state) {
        state.PauseTiming();
        if (window.race->race().computerProgress() > 90 || window.race->race().timeLeft() < 5) {
            window.race->results()->primaryButton()->click();
            time.run(3000);
        }
        state.ResumeTiming();
        if (step)
            time.run(150, 150);
        time.run(16, 16);
    }
}
BENCHMARK(BM_RaceTimeStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return velandoria::runWidgetBenchmarks(argc, argv, true);
}
