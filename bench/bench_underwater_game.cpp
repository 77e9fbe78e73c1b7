// The underwater game on "hard" at 1400 x 900 with the embedded word list, driven by the
// manual animation driver at 60 Hz: one display frame with the scene full of animals, and
// the process's memory over whole 60-second games.
#include "games/underwater/underwater_menu.h"
#include "games/underwater/underwater_play_view.h"
#include "games/underwater/underwater_screen.h"
#include "host/base/resource_store.h"
#include "lessons/word_list.h"
#include "support/manual_time.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/game/game_scene.h"
#include "ui/game/results_card.h"
#include "ui/widgets/controls.h"
#include "ui/game/start_button.h"

#include "widget_bench.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QFile>

#include <malloc.h>
#include <unistd.h>

#include <memory>
#include <random>

using namespace velandoria;
using namespace velandoria::testing;

namespace {

QList<double> randoms()
{
    std::mt19937 generator(20261215);
    QList<double> values;
    for (int i = 0; i < 4099; ++i)
        values.append(std::uniform_real_distribution<double>(0, 1)(generator));
    return values;
}

// Resident memory of the process and the heap in use, in KiB.
qint64 residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) / 1024 : 0;
}

qint64 heapKiB()
{
    return qint64(mallinfo2().uordblks / 1024);
}

// The game shown in a window, started on hard; a player who types the leftmost animal's
// next token once it has swum a third of the way, one key every third frame, so that the
// scene stays full and the game runs its whole minute.
struct HardGame
{
    ManualTime time;
    TestContext context{ResourceStore::embedded(), randoms()};
    std::unique_ptr<ShownScreen> shown;
    int frames = 0;

    HardGame()
    {
        context.followTime(time);
        shown = std::make_unique<ShownScreen>(QStringLiteral("/game/underwater/"), context.context());
        finishBackgroundWork();
        screen()->menu()->difficultyButtons()->button(2)->click();
        screen()->menu()->startButton()->click();
    }
    UnderwaterScreen *screen() const { return shown->screenAs<UnderwaterScreen>(); }
    const UnderwaterGame &game() const { return screen()->game(); }

    // One display frame at 60 Hz (16, 17, 17 ms), with the player's key.
    void frame()
    {
        time.advance(++frames % 3 == 0 ? 16 : 17, 17);
        const SeaAnimal *target = game().target();
        if (frames % 3 == 0 && target && target->x < game().sceneWidth() * 2 / 3.0) {
            const std::optional<char16_t> key = keyForToken(target->tokens[target->progress]);
            shown->press(QString(QChar(*key)));
        }
    }
    void playAgain()
    {
        screen()->results()->primaryButton()->click();
        frames = 0;
    }
};

// One display frame of a hard game 20 s in: the animals move, the player types.
void BM_UnderwaterHardFrame(benchmark::State &state)
{
    HardGame play;
    for (int i = 0; i < 20 * 60; ++i)
        play.frame();
    for (auto _ : state) {
        play.frame();
        if (!play.game().playing()) {
            state.PauseTiming();
            play.playAgain();
            for (int i = 0; i < 20 * 60; ++i)
                play.frame();
            state.ResumeTiming();
        }
    }
    state.counters["animals"] = double(play.game().animals().size());
}
BENCHMARK(BM_UnderwaterHardFrame)->Unit(benchmark::kMicrosecond);

// Whole 60-second hard games, one after another: the heap in use and the resident memory
// after the first 10 s of the first game, after 50 s of it (before its results are drawn)
// and at the end of the last, and the most animals in play at once.
void BM_UnderwaterHardGameMemory(benchmark::State &state)
{
    const int games = int(state.range(0));
    for (auto _ : state) {
        HardGame play;
        qint64 rssAt10 = 0, heapAt10 = 0, heapAt50 = 0;
        int most = 0, caught = 0, spawned = 0;
        for (int game = 0; game < games; ++game) {
            if (game > 0)
                play.playAgain();
            while (play.game().playing()) {
                play.frame();
                most = std::max(most, int(play.game().animals().size()));
                if (game == 0 && play.frames == 10 * 60) {
                    rssAt10 = residentKiB();
                    heapAt10 = heapKiB();
                }
                if (game == 0 && play.frames == 50 * 60)
                    heapAt50 = heapKiB();
            }
            caught += play.game().caught();
            spawned += play.game().spawnedCount();
        }
        state.counters["rss_10s_KiB"] = double(rssAt10);
        state.counters["rss_end_KiB"] = double(residentKiB());
        state.counters["heap_10s_KiB"] = double(heapAt10);
        state.counters["heap_50s_KiB"] = double(heapAt50);
        state.counters["heap_end_KiB"] = double(heapKiB());
        state.counters["most_animals"] = most;
        state.counters["caught"] = caught;
        state.counters["spawned"] = spawned;
    }
}
BENCHMARK(BM_UnderwaterHardGameMemory)->Arg(1)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, true);
}
