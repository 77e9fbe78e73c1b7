// The bird game at 1400 x 900: one display frame of the sky (the birds' step, their units
// moved and the dirty regions repainted), with the game's own birds and with 20 birds in
// a scene of the sky's size; and a minute on hard at 60 Hz: the memory the process holds
// after 10 s and after 60 s, and whether the scene ever holds more birds than are in the sky.
#include "games/bird/bird_drawing.h"
#include "games/bird/bird_game.h"
#include "games/bird/bird_screen.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/game/game_scene.h"
#include "ui/game/start_button.h"

#include "settle.h"
#include "widget_bench.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QImage>

#include <benchmark/benchmark.h>

#include <unistd.h>

using namespace velandoria;

namespace {

// A fixed sequence of random numbers, round and round.
std::function<double()> randoms()
{
    static const double values[] = {0.31, 0.62, 0.17, 0.83, 0.45, 0.05, 0.92, 0.58, 0.24, 0.71, 0.38};
    auto next = std::make_shared<int>(0);
    return [next] { return values[(*next)++ % std::size(values)]; };
}

int leftmostIndex(const BirdGame &game)
{
    int at = 0;
    for (int i = 1; i < game.birds().size(); ++i)
        if (game.birds()[i].x < game.birds()[at].x)
            at = i;
    return at;
}

BirdScreen *openOn(ProgramWindow &window, int difficulty)
{
    BirdScreen *screen = window.open<BirdScreen>(QStringLiteral("/game/bird/"), randoms());
    screen->difficultyButtons()->button(difficulty)->click();
    return screen;
}

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) / 1024 : 0;
}

// Counts the repaints of a widget.
class Paints : public QObject
{
public:
    explicit Paints(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// One display frame of the real game on hard with its sky full: a balloon that nears the
// left edge is popped between two frames, outside the measurement, so no heart is lost.
void BM_BirdGameFrame(benchmark::State &state)
{
    ProgramWindow window;
    BirdScreen *screen = openOn(window, 2);
    const BirdGame &game = screen->game();
    FastForward time;
    QImage target(window.frame.size(), QImage::Format_ARGB32_Premultiplied);
    screen->startButton()->click();
    time.run(8000);
    int units = 0;
    Paints paints(screen->sky());
    for (auto _ : state) {
        time.run(16);
        units += screen->sky()->unitCount();
        if (game.birds()[leftmostIndex(game)].x < 100) {
            state.PauseTiming();
            pressKeyAndRepaint(window.frame, game.targetKey(), Repaint::DirtyRegions, target);
            state.ResumeTiming();
        }
    }
    state.counters["units"] = double(units) / double(state.iterations());
    state.counters["sky_paints_per_frame"] = double(paints.count) / double(state.iterations());
}
BENCHMARK(BM_BirdGameFrame)->Iterations(2000)->Unit(benchmark::kMillisecond);

// One display frame with 20 birds flying across a sky of the game's size (1340 x 320) in
// a 1400 x 900 window: each bird's step and move, then the dirty regions repainted.
void BM_TwentyBirdsFrame(benchmark::State &state)
{
    QWidget window;
    window.resize(1400, 900);
    auto *sky = new GameScene(&window);
    BoxStyle frame;
    frame.fill = QColor(0x46b9e8);
    frame.border = QColor(0x7dd3fc);
    frame.borderWidth = 2;
    frame.radius = 24;
    sky->setFrameStyle(frame);
    sky->setDecoration(paintBirdClouds);
    sky->setGeometry(28, 110, 1344, 324);
    window.show();
    settle(100);
    QList<Bird> birds;
    const double width = sky->innerSize().width();
    const QStringList &pool = birdCharacterPool(2);
    for (int i = 0; i < 20; ++i) {
        Bird bird;
        bird.id = i + 1;
        bird.character = pool[i % pool.size()];
        bird.x = 40 + i * (width - 40) / 20;
        bird.y = 8 + (i % 5) * 28;
        bird.speed = 125 + i * 2;
        bird.color = i % balloonPaletteCount;
        sky->addUnit(quint64(bird.id), birdUnitDrawing(bird, WidthStep::From1280), QPointF(bird.x, bird.y));
        birds.append(bird);
    }
    QCoreApplication::processEvents();
    Paints paints(sky);
    for (auto _ : state) {
        for (Bird &bird : birds) {
            bird.x -= bird.speed * 0.016;
            if (bird.x < birdEscapeLeftOf)
                bird.x = width + birdSpawnBeyondRight;
            sky->moveUnit(quint64(bird.id), QPointF(bird.x, bird.y));
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    state.counters["units"] = sky->unitCount();
    state.counters["sky_paints_per_frame"] = double(paints.count) / double(state.iterations());
}
BENCHMARK(BM_TwentyBirdsFrame)->Unit(benchmark::kMillisecond);

// A minute on hard at 60 Hz; twice a second the leftmost balloon is popped once it is in
// the left third of the sky, so that the sky stays full and no heart is lost.
void BM_BirdMinuteOnHard(benchmark::State &state)
{
    for (auto _ : state) {
        ProgramWindow window;
        BirdScreen *screen = openOn(window, 2);
        const BirdGame &game = screen->game();
        FastForward time;
        QImage target(window.frame.size(), QImage::Format_ARGB32_Premultiplied);
        screen->startButton()->click();
        long at10 = 0;
        int most = 0;
        int beyond = 0; // frames checked in which the scene held birds that are gone
        for (int halfSecond = 1; game.phase() == BirdGame::Phase::Playing && halfSecond <= 130; ++halfSecond) {
            time.run(500);
            const QString key = game.targetKey();
            if (!key.isEmpty() && game.birds()[leftmostIndex(game)].x < game.fieldWidth() / 3)
                pressKeyAndRepaint(window.frame, key, Repaint::DirtyRegions, target);
            const int inSky = game.spawnedCount() - game.poppedCount() - game.escapedCount();
            most = std::max(most, screen->sky()->unitCount());
            if (screen->sky()->unitCount() > inSky)
                ++beyond;
            if (halfSecond == 20)
                at10 = residentKb();
        }
        const long at60 = residentKb();
        state.counters["rss_10s_kb"] = double(at10);
        state.counters["rss_end_kb"] = double(at60);
        state.counters["growth_kb"] = double(at60 - at10);
        state.counters["most_units"] = most;
        state.counters["units_beyond_sky"] = beyond;
        state.counters["spawned"] = game.spawnedCount();
        state.counters["popped"] = game.poppedCount();
        state.counters["seconds_played"] = 60 - game.timeLeft();
    }
}
BENCHMARK(BM_BirdMinuteOnHard)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return velandoria::runWidgetBenchmarks(argc, argv, true);
}
