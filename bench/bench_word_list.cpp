// Loading the word list as a screen does on every visit: read and decompress the
// embedded file, parse the JSON and apply one loading rule. The screens show their
// loading text meanwhile; each rule should take well under 50 ms.
#include "host/base/resource_store.h"
#include "lessons/word_list.h"

#include <benchmark/benchmark.h>

#include <QJsonDocument>

using namespace velandoria;

namespace {

void BM_PlainLoading(benchmark::State &state)
{
    const ResourceStore &store = ResourceStore::embedded();
    qsizetype entries = 0;
    for (auto _ : state) {
        const QList<WordListEntry> list = loadWordList(store);
        entries = list.size();
        benchmark::DoNotOptimize(list.constData());
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_PlainLoading)->Unit(benchmark::kMillisecond);

void BM_TypableWordLoading(benchmark::State &state)
{
    const ResourceStore &store = ResourceStore::embedded();
    qsizetype words = 0;
    for (auto _ : state) {
        const TypableWordList list = loadTypableWords(store);
        words = list.words.size();
        benchmark::DoNotOptimize(list.words.constData());
    }
    state.counters["words"] = double(words);
}
BENCHMARK(BM_TypableWordLoading)->Unit(benchmark::kMillisecond);

// The parts of a load: reading (with decompression) and parsing alone.
void BM_ReadAndDecompress(benchmark::State &state)
{
    const ResourceStore &store = ResourceStore::embedded();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.read(wordListAddress));
}
BENCHMARK(BM_ReadAndDecompress)->Unit(benchmark::kMillisecond);

void BM_ParseJson(benchmark::State &state)
{
    const QByteArray bytes = *ResourceStore::embedded().read(wordListAddress);
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
}
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
