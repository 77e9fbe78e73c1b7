#include "games/car/race_looks.h"
#include "support/manual_time.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/game/start_button.h"

#include "widget_bench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEnterEvent>

using namespace velandoria;

namespace {

using testing::ManualTime;

// A game menu's body at the initial window size, holding the widget under test. Each
// frame moves the animations on by one display frame (17 ms, which divides no cycle
// evenly) and repaints what they changed, as the window would.
struct Page
{
    ManualTime time;
    QWidget host;

    Page() { host.resize(1344, 400); }
    void frame() { time.advance(17, 17); }
};

void hover(QWidget *widget, bool on)
{
    if (on) {
        const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
        QEnterEvent enter(local, local, widget->mapToGlobal(local));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

// One step of the car menu's endless start button pulse (its own timer steps it 12 times a
// cycle): the glow repainted.
void BM_KidStartButtonPulseStep(benchmark::State &state)
{
    Page page;
    StartButton button(raceStartBtnKid, {{QStringLiteral("Start Race"), nullptr, 0}}, &page.host);
    button.setGeometry(24, 150, 1296, 60);
    page.host.show();
    QApplication::setActiveWindow(&page.host);
    const auto step = [&page] {
        ManualTime::stepPulses(&page.host, 1);
        ManualTime::deliverEvents();
    };
    for (int i = 0; i < 12; ++i) // a whole cycle first, so both shadows are made
        step();
    for (auto _ : state)
        step();
}
BENCHMARK(BM_KidStartButtonPulseStep)->Unit(benchmark::kMicrosecond);

// One frame of a race difficulty button's 0.2 s hover transition, whose shadow changes
// from frame to frame.
void BM_RaceDifficultyHoverFrame(benchmark::State &state)
{
    Page page;
    DifficultyButtons group(raceDiffBtn,
                            {{"beginner", "Beginner", {}, &raceDiffBtnEmerald},
                             {"easy", "Easy", {}, &raceDiffBtnBlue},
                             {"medium", "Medium", {}, &raceDiffBtnAmber},
                             {"hard", "Hard", {}, &raceDiffBtnRose}},
                            &page.host);
    group.setGeometry(24, 150, 700, 75);
    group.setSelectedId("beginner");
    page.host.show();
    int frame = 0;
    bool on = false;
    for (auto _ : state) {
        if (frame++ % 13 == 0) { // past the 0.2 s transition: turn round
            on = !on;
            hover(group.button(1), on);
        }
        page.frame();
    }
}
BENCHMARK(BM_RaceDifficultyHoverFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return velandoria::runWidgetBenchmarks(argc, argv, false);
}
