// The Progress screen over a store of 10,000 generated results: the time from the click
// that opens it to its first painted frame, and what wakes the program while it shows.
// With VELANDORIA_PROGRESS_SHOTS=DIR it renders the screen over those results in both
// themes at 1400 x 900 and 1000 x 700 (with a key's figures shown, and the weak-keys
// exercise) into DIR instead.
#include "keyboard/keyboard_scale.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "progress/heat_map.h"
#include "progress/progress_screen.h"
#include "progress/store/results_store.h"
#include "progress/weak_keys_screen.h"
#include "ui/text/fonts.h"
#include "widget_bench.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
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
    static const QList<Activity> activities{Activity::Lesson,         Activity::DictionaryPractice,
                                            Activity::NormalGame,     Activity::Race,
                                            Activity::BirdGame,       Activity::FruitNinja,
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

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void renderShots(const QDir &out)
{
    ResultsStore &store = generatedStore();
    for (bool dark : {false, true}) {
        for (QSize size : {QSize(1400, 900), QSize(1000, 700)}) {
            ProgramWindow window(size);
            if (dark != (window.theme.theme() == Theme::Dark))
                window.theme.toggle();
            const QString suffix =
                QStringLiteral("%1-%2x%3.png").arg(dark ? "dark" : "light").arg(size.width()).arg(size.height());
            ProgressScreen *screen = openProgress(window, store);
            settle(700);
            window.frame.grab().save(out.filePath(QStringLiteral("progress-") + suffix));
            // A key's figures, as the pointer shows them.
            OnscreenKeyboard *keyboard = screen->heatMap()->keyboard();
            keyboard->window()->activateWindow();
            const QPointF at = keyboard->keyRect(keyboardKeyIndex(u'u')).center();
            QMouseEvent move(QEvent::MouseMove, at, keyboard->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(keyboard, &move);
            const QWidget *card = keyboard->parentWidget()->parentWidget();
            QWidget *scroll = card->parentWidget();
            while (scroll && !scroll->inherits("QScrollArea"))
                scroll = scroll->parentWidget();
            if (auto *area = qobject_cast<QScrollArea *>(scroll))
                area->verticalScrollBar()->setValue(card->mapTo(area->widget(), QPoint(0, 0)).y());
            settle(400);
            window.frame.grab().save(out.filePath(QStringLiteral("progress-hover-") + suffix));
            ScreenContext context = window.frame.screenHost()->context();
            context.results = &store;
            window.frame.screenHost()->showScreen(new WeakKeysScreen(context), QStringLiteral("/learn/weak-keys/"));
            settle(2500);
            window.frame.grab().save(out.filePath(QStringLiteral("weak-keys-") + suffix));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    const QString shots = qEnvironmentVariable("VELANDORIA_PROGRESS_SHOTS");
    if (!shots.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        loadKarenFont(ResourceStore::embedded());
        QDir().mkpath(shots);
        renderShots(QDir(shots));
        return 0;
    }
    return runWidgetBenchmarks(argc, argv, true);
}
