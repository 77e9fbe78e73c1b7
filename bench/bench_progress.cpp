// The Progress screen over a store of 10,000 generated results: the time from the click
// that opens it to its first painted frame, and what wakes the program while it shows.
#include "progress/progress_screen.h"
#include "progress/store/results_store.h"
#include "widget_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <cstdio>

using namespace velandoria;

namespace {

constexpr int kResults = 10'000;

// A plausible result: lessons, dictionary words and the six games in turn, three a day,
// each with a dozen keys asked and a few of them missed.
ResultRecord generatedResult(int i)
{
    static const QDateTime start(QDate(2025, 1, 1), QTime(7, 0), Qt::UTC);
    static const QList<Activity> activities{Activity::Lesson,     Activity::DictionaryPractice, Activity::NormalGame,
                                            Activity::Race,       Activity::BirdGame,           Activity::FruitNinja,
                                            Activity::DictionaryGame, Activity::UnderwaterGame};
    static const QStringList keys{"u", "c", "*", "C", "i", "p", "q", "Q", "n", "w", "x", "K", "e", "y", " ", "a"};
    ResultRecord r;
    r.finishedAt = start.addSecs(qint64(i) * 8 * 3600 + (i % 7) * 60);
    r.activity = activities[i % activities.size()];
    r.level = r.activity == Activity::Lesson ? QStringLiteral("%1/%2").arg(i % 4 + 1).arg(i / 4 % 4 + 1)
                                             : QStringList{"easy", "medium", "hard"}[i % 3];
    r.durationMs = 30'000 + (i % 50) * 1000;
    r.clusters = 60 + i % 90;
    r.wrongKeys = i % 9;
    r.speedWpm = 12 + (i % 40) + i / 500.0;
    r.accuracyPercent = 80 + (i % 20);
    if (r.activity != Activity::Lesson && r.activity != Activity::DictionaryPractice)
        r.score = 100 + (i * 37) % 2000;
    for (int k = 0; k < 12; ++k) {
        const QString key = keys[(i + k) % keys.size()];
        const int missed = (i + k) % 5 == 0 ? 1 + k % 3 : 0;
        KeyTally tally{key, 5 + k, missed, {}};
        if (missed)
            tally.pressedInstead.insert(keys[(i + k + 1) % keys.size()], missed);
        r.keys.append(tally);
    }
    std::sort(r.keys.begin(), r.keys.end(), [](const KeyTally &a, const KeyTally &b) { return a.key < b.key; });
    return r;
}

ResultsStore &generatedStore()
{
    static QTemporaryDir dir;
    static ResultsStore store(dir.filePath(QStringLiteral("progress.sqlite")));
    static const bool filled = [] {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kResults; ++i)
            store.record(generatedResult(i));
        store.flush();
        std::fprintf(stderr, "%d results generated in %lld ms\n", kResults, qlonglong(timer.elapsed()));
        return true;
    }();
    Q_UNUSED(filled);
    return store;
}

ProgressScreen *openProgress(ProgramWindow &window, ResultsStore &store)
{
    ScreenContext context = window.frame.screenHost()->context();
    context.results = &store;
    auto *screen = new ProgressScreen(context);
    window.frame.screenHost()->showScreen(screen, QStringLiteral("/progress/"));
    return screen;
}

// From the click on the way there to the first frame: the screen is made (the store's
// summary read, the charts filled), laid out and painted with the whole window.
void BM_ProgressFirstFrame(benchmark::State &state)
{
    ResultsStore &store = generatedStore();
    ProgramWindow window;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        openProgress(window, store);
        window.frame.repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        window.frame.screenHost()->navigate(QStringLiteral("/"));
        QCoreApplication::processEvents();
    }
}
// The store's part of it: the summary the screen reads.
void BM_ProgressSummary(benchmark::State &state)
{
    ResultsStore &store = generatedStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.summary());
}
BENCHMARK(BM_ProgressSummary)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK(BM_ProgressFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The shown Progress screen after its fade-in: nothing should wake the program.
void BM_ProgressIdle(benchmark::State &state)
{
    ResultsStore &store = generatedStore();
    ProgramWindow window;
    openProgress(window, store);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 800)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    measureIdleWakeups(state);
}
BENCHMARK(BM_ProgressIdle)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, true);
}
