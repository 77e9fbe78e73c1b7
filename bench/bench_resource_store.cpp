// Cost of the embedded resource store: lookups (which must not allocate) and reads
// (which decompress anew every time).
#include "host/base/resource_store.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because any thread may allocate. Relaxed order is enough, as only the total is read.
std::atomic<long> g_allocations{0};
}

// Replaces the program's global operator new, so library code that calls it is counted too; the
// default array form ends up here as well. Memory taken straight from malloc is not counted.
void *operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Must stay paired with the malloc above: memory from the replaced operator new has to go back
// through free.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

using velandoria::ResourceStore;

namespace {

// Spreads the growth of the global counter over the iterations: 2000 allocations in 1000
// iterations give 2. Anything done before the call stays out of the figure.
template<typename Work>
void countAllocations(benchmark::State &state, Work work)
{
    const long before = g_allocations.load();
    for (auto _ : state)
        work();
    state.counters["allocations/op"] =
        benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
}

void BM_FindExistingKey(benchmark::State &state)
{
    const ResourceStore &store = ResourceStore::embedded();
    countAllocations(state, [&] { benchmark::DoNotOptimize(store.find("/karentoenglish.json")); });
}
BENCHMARK(BM_FindExistingKey);

void BM_FindMissingKey(benchmark::State &state)
{
    const ResourceStore &store = ResourceStore::embedded();
    countAllocations(state, [&] { benchmark::DoNotOptimize(store.find("/game/car/index.htm")); });
}
BENCHMARK(BM_FindMissingKey);

void BM_ResolveAddress(benchmark::State &state)
{
    // DenseRange(0, 5) below indexes these six entries, so the two must change together.
    static const char *const addresses[] = {"/", "/game/car", "/game/normal/?level=2", "/GAME/CAR/",
                                            "/404", "/dictionary/"};
    const ResourceStore &store = ResourceStore::embedded();
    const char *address = addresses[state.range(0)];
    countAllocations(state, [&] { benchmark::DoNotOptimize(store.resolve(address)); });
    // Set after the counting, so that building the label adds nothing to it.
    state.SetLabel(address);
}
BENCHMARK(BM_ResolveAddress)->DenseRange(0, 5);

void BM_ReadWordList(benchmark::State &state)
{
    const ResourceStore &store = ResourceStore::embedded();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto data = store.read("/karentoenglish.json");
        bytes += std::size_t(data->size());
        benchmark::DoNotOptimize(data->constData());
    }
    // Wants the total over all iterations, hence the sum; the rate shown is of the bytes read()
    // returns.
    state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_ReadWordList)->Unit(benchmark::kMicrosecond);

void BM_ReadBackground(benchmark::State &state)
{
    const ResourceStore &store = ResourceStore::embedded();
    // The temporary result lives to the end of the full expression, so the pointer is still valid
    // when it is consumed.
    for (auto _ : state)
        benchmark::DoNotOptimize(store.read("/images/background.png")->constData());
}
BENCHMARK(BM_ReadBackground)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
