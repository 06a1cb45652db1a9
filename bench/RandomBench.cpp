// Speed of the game-wide generator: level builds make thousands of draws.
#include <benchmark/benchmark.h>
#include <cstdint>

#include "bench/AllocationCounter.h"
#include "engine/random/Random.h"

namespace {

// Times two kinds of random draw, integers in a range and plain values, a million per iteration.
// Both benchmarks seed the shared generator with the same number, and open an allocation scope
// inside each iteration so that only the drawing is counted.
constexpr int DRAWS_PER_ITERATION = 1000000;

void BM_RandomRangeInt(benchmark::State& state) {
    engine::Random::InitState(42);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const bench::AllocationScope scope;
        // An int is wide enough: a million draws of at most 100 add up to no more than 100
        // million.
        int sum = 0;
        for (int i = 0; i < DRAWS_PER_ITERATION; ++i) sum += engine::Random::Range(0, 100);
        // The sum must look used, or the compiler could drop the loop.
        benchmark::DoNotOptimize(sum);
        allocations += scope.Count();
    }
    state.SetItemsProcessed(state.iterations() * DRAWS_PER_ITERATION);
    bench::ReportAllocations(state, allocations);
}
BENCHMARK(BM_RandomRangeInt)->Unit(benchmark::kMillisecond);

void BM_RandomValue(benchmark::State& state) {
    engine::Random::InitState(42);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const bench::AllocationScope scope;
        float sum = 0.0f;
        for (int i = 0; i < DRAWS_PER_ITERATION; ++i) sum += engine::Random::Value();
        benchmark::DoNotOptimize(sum);
        allocations += scope.Count();
    }
    state.SetItemsProcessed(state.iterations() * DRAWS_PER_ITERATION);
    bench::ReportAllocations(state, allocations);
}
BENCHMARK(BM_RandomValue)->Unit(benchmark::kMillisecond);

} // namespace
