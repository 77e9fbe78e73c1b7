// The fruit ninja game at 1400 x 900: one display frame with 20 flying pieces and 5 live
// slashes, from the model's step to the repainted window.
#include "games/fruitninja/fruit_arena.h"
#include "games/fruitninja/fruit_menu.h"
#include "games/fruitninja/fruit_ninja.h"
#include "games/fruitninja/fruit_ninja_screen.h"
#include "host/base/resource_store.h"
#include "host/screen_table.h"
#include "keyboard/karen_layout.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/game/start_button.h"
#include "ui/theme/theme_controller.h"

#include "frame_background.h"
#include "settle.h"
#include "widget_bench.h"

#include <QAnimationDriver>
#include <QApplication>
#include <QLayout>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace velandoria;

namespace {

// Holds Qt's animation time still while installed, so that only the benchmark moves the
// game: the screen's own frame loop and clock never tick.
class StillTime : public QAnimationDriver
{
public:
    StillTime() { install(); }
    ~StillTime() override { uninstall(); }
    qint64 elapsed() const override { return 0; }
};

constexpr int kPieces = 20;
constexpr int kSlashes = 5;
constexpr int kFrames = 32; // 512 ms: every slash lives through them all

// Uniform numbers from a fixed seed, except that every spawn's last draw (its vy) lies in
// the upper quarter, so that the pieces fly high enough to stay up through the frames.
FruitNinja::RandomSource benchRandom()
{
    auto generator = std::make_shared<std::mt19937>(7);
    auto draws = std::make_shared<int>(0);
    return [generator, draws] {
        const double value = std::uniform_real_distribution<double>(0, 1)(*generator);
        return (*draws)++ % 5 == 4 ? 0.75 + value / 4 : value;
    };
}

// Consecutive frames of a hard game with 20 pieces in the air at staggered heights and
// 5 slashes just made.
QList<FruitNinja> preparedFrames(double arenaHeight)
{
    FruitNinja game(benchRandom());
    game.selectDifficulty(2);
    game.start(0);
    game.setArenaHeight(arenaHeight, 0);
    const int height = game.arenaHeight();
    qint64 now = 0;
    // One piece at a time, each moved 4 frame units before the next: setting the arena's
    // height restarts the frame loop's time, so the spawning frame moves nothing.
    while (game.fruits().size() < kPieces + kSlashes) {
        now += 1000;
        game.setArenaHeight(height + 1, now);
        game.setArenaHeight(height, now);
        game.frame(now);
        for (int i = 0; i < 4; ++i)
            game.frame(now + 16 * (i + 1));
        now += 64;
    }
    int slashes = 0;
    for (qsizetype i = game.fruits().size() - 1; i >= 0 && slashes < kSlashes; --i) {
        const std::optional<QString> key = keyValueTyping(game.fruits()[i].text);
        if (key && game.keyPress(*key, now))
            ++slashes;
    }
    QList<FruitNinja> frames;
    for (int i = 0; i < kFrames; ++i) {
        frames.append(game);
        game.frame(now + 16 * (i + 1));
    }
    return frames;
}

void BM_FruitFrame(benchmark::State &state)
{
    StillTime still;
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    ThemeController theme(settings, false);
    ScreenFrame frame(ResourceStore::embedded(), theme, screenFactoryFor);
    frame.resize(1400, 900);
    frame.show();
    waitForBackground(frame);
    frame.screenHost()->navigate(QStringLiteral("/game/fruit-ninja/"));
    settle(300);
    auto *screen = qobject_cast<FruitNinjaScreen *>(frame.screenHost()->currentScreen());
    screen->menu()->startButton()->click();
    settle(100);

    // The benchmark's own game in an arena put in the place of the screen's.
    FruitArena *shown = screen->arena();
    const QList<FruitNinja> frames = preparedFrames(shown->innerHeight());
    FruitNinja game = frames.first();
    FruitArena arena(game, shown->parentWidget());
    delete shown->parentWidget()->layout()->replaceWidget(shown, &arena);
    shown->hide();
    arena.show();
    settle(100);
    for (const FruitNinja &prepared : frames) {
        if (prepared.fruits().size() != kPieces || prepared.slashes().size() != kSlashes) {
            state.SkipWithError("the prepared frames do not all hold 20 pieces and 5 slashes");
            return;
        }
    }

    int index = 0;
    for (auto _ : state) {
        // Back to the first prepared frame after the last, then one frame step.
        game = frames[index];
        const qint64 now = frames[index].slashes().first().bornMs + 16 * (index + 1);
        index = (index + 1) % (kFrames - 1);
        game.frame(now);
        arena.showFrame(now);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    {
        qint64 area = 0;
        for (const QRect &r : arena.lastDirty())
            area += qint64(r.width()) * r.height();
        state.counters["dirty_px"] = double(area);
        state.counters["dirty_rects"] = double(arena.lastDirty().rectCount());
    }
    state.counters["pieces"] = double(game.fruits().size());
    state.counters["slashes"] = double(game.slashes().size());
}
BENCHMARK(BM_FruitFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return velandoria::runWidgetBenchmarks(argc, argv, true);
}
