// Picks from the random containers happen during play (enemy types, sounds): they must stay
// constant time and allocate nothing.
#include <benchmark/benchmark.h>
#include <cstdint>

#include "bench/AllocationCounter.h"
#include "engine/random/Random.h"
#include "util/ShuffleQueue.h"
#include "util/WeightedList.h"

namespace {

// Picks per benchmark iteration; allocations are counted around the picks only.
constexpr int PICKS_PER_ITERATION = 1000;

void BM_WeightedListGetNext(benchmark::State& state) {
    engine::Random::InitState(42);
    WeightedList<int> list;
    list.Add(1, 5);
    list.Add(0, 8);
    list.Add(2, 3);
    list.Add(3, 2);
    list.Add(4, 1);
    list.Sort();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const bench::AllocationScope scope;
        for (int i = 0; i < PICKS_PER_ITERATION; ++i) benchmark::DoNotOptimize(list.GetNext());
        allocations += scope.Count();
    }
    state.SetItemsProcessed(state.iterations() * PICKS_PER_ITERATION);
    bench::ReportAllocations(state, allocations);
}
BENCHMARK(BM_WeightedListGetNext);

void BM_ShuffleQueueGetNext(benchmark::State& state) {
    engine::Random::InitState(42);
    ShuffleQueue<int> queue;
    for (int clip = 0; clip < 8; ++clip) queue.Add(clip);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const bench::AllocationScope scope;
        for (int i = 0; i < PICKS_PER_ITERATION; ++i) benchmark::DoNotOptimize(queue.GetNext());
        allocations += scope.Count();
    }
    state.SetItemsProcessed(state.iterations() * PICKS_PER_ITERATION);
    bench::ReportAllocations(state, allocations);
}
BENCHMARK(BM_ShuffleQueueGetNext);

} // namespace
