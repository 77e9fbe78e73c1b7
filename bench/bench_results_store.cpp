// The results store with a generated history of 10,000 results: what recording a result
// costs the interface thread, what the write costs the store's own thread, how long the
// Progress screen's summary takes, and how much file a result takes, with the file a year
// of daily half-hour practice would make.
#include "progress/store/results_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace velandoria;

namespace {

constexpr int kHistory = 10'000;

// The keys a result asks for: a lesson exercise or a game round asks for about 30 keys of
// the layout, a dictionary word for about 5.
QString keyAt(int index)
{
    static const QString keys = QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,./QWERTYUIOPASDFGHJKLZXCVBNM ");
    return QString(keys.at(index % keys.size()));
}

ResultRecord generated(int n, int distinctKeys)
{
    static const QDateTime start(QDate(2026, 1, 1), QTime(7, 0), Qt::UTC);
    ResultRecord r;
    r.finishedAt = start.addSecs(qint64(n) * 97);
    r.activity = Activity(n % 8);
    r.level = r.activity == Activity::Lesson ? QStringLiteral("%1/%2").arg(n % 4 + 1).arg(n / 4 % 4 + 1)
                                             : QStringLiteral("medium");
    r.durationMs = 60'000 + n % 5000;
    r.clusters = 120 + n % 40;
    r.wrongKeys = n % 9;
    r.speedWpm = 18 + n % 25;
    r.accuracyPercent = 90 + n % 10;
    if (r.activity != Activity::Lesson && r.activity != Activity::DictionaryPractice)
        r.score = 100 + n % 700;
    for (int k = 0; k < distinctKeys; ++k) {
        KeyTally tally{keyAt(n + k * 7), 3 + (n + k) % 6, 0, {}};
        if ((n + k) % 5 == 0) {
            tally.missed = 1;
            tally.pressedInstead.insert(keyAt(n + k * 7 + 1), 1);
        }
        r.keys.append(tally);
    }
    return r;
}

struct GeneratedHistory {
    QTemporaryDir dir;
    std::unique_ptr<ResultsStore> store;
    qint64 bytes = 0;

    explicit GeneratedHistory(int distinctKeys)
    {
        const QString path = dir.filePath(QStringLiteral("progress.sqlite"));
        store = std::make_unique<ResultsStore>(path);
        for (int n = 0; n < kHistory; ++n)
            store->record(generated(n, distinctKeys));
        store->flush();
        // Reopened, so that the journal is folded into the file and the size is the file's own.
        store.reset();
        bytes = QFileInfo(path).size();
        store = std::make_unique<ResultsStore>(path);
        store->flush();
    }
};

GeneratedHistory &history(int distinctKeys)
{
    static GeneratedHistory rounds(30);
    static GeneratedHistory words(5);
    return distinctKeys == 30 ? rounds : words;
}

// What the Progress screen reads, over the 10,000 results (run before the benchmarks that
// add to them).
void BM_Summary(benchmark::State &state)
{
    GeneratedHistory &h = history(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(h.store->summary());
}
BENCHMARK(BM_Summary)->Arg(30)->Arg(5)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The file per result, and a year of daily half-hour practice made of such results: rounds
// and exercises of a minute each (30 a day), or dictionary words of 4 seconds each (450 a
// day), the smallest results and so the most of them.
void BM_FileSize(benchmark::State &state)
{
    const int distinctKeys = int(state.range(0));
    GeneratedHistory &h = history(distinctKeys);
    for (auto _ : state)
        benchmark::DoNotOptimize(QFileInfo(h.store->path()).size());
    const double perResult = double(h.bytes) / kHistory;
    const int perDay = distinctKeys == 30 ? 30 : 450;
    state.counters["file_MB"] = double(h.bytes) / 1e6;
    state.counters["bytes_per_result"] = perResult;
    state.counters["year_MB"] = perResult * perDay * 365 / 1e6;
}
BENCHMARK(BM_FileSize)->Arg(30)->Arg(5)->Iterations(1);

// The interface thread's part of recording: the call returns once the result is queued. The
// results are made beforehand; every 64 the timing pauses while the store writes them.
void BM_RecordOnInterfaceThread(benchmark::State &state)
{
    GeneratedHistory &h = history(30);
    QList<ResultRecord> batch;
    for (int n = 0; n < 64; ++n)
        batch.append(generated(kHistory + n, 30));
    qsizetype next = 0;
    for (auto _ : state) {
        h.store->record(batch[next]);
        if (++next == batch.size()) {
            next = 0;
            state.PauseTiming();
            h.store->flush();
            state.ResumeTiming();
        }
    }
    h.store->flush(); // after the timed loop
}
BENCHMARK(BM_RecordOnInterfaceThread)->Unit(benchmark::kMicrosecond);

// The whole write of one result on the store's thread: one transaction, waited for.
void BM_WriteOneResult(benchmark::State &state)
{
    GeneratedHistory &h = history(int(state.range(0)));
    int n = 2 * kHistory;
    for (auto _ : state) {
        h.store->record(generated(n++, int(state.range(0))));
        h.store->flush();
    }
}
BENCHMARK(BM_WriteOneResult)->Arg(30)->Arg(5)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
