// The coin pool in steady play: a level drops and collects coins by the hundred, and a rebuild
// sweeps them all back. Once the pool is warm neither may allocate.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "util/AutoPooler.h"

namespace {

constexpr int COPIES = 256;

// Stands in for a coin's own behaviour, so that activation does the real component work.
class Spinner : public engine::Component {
protected:
    void Update() override { transform->Rotate({0.0f, 1.0f, 0.0f}); }
};

const engine::Template COIN{"Coin", [](engine::GameObject& root) { root.AddComponent<Spinner>(); }};

engine::Vector3 Spot(int i) { return {static_cast<float>(i % 16), 0.52f, static_cast<float>(i / 16)}; }

/// Takes every copy once and runs a frame, so that components have started and every list the
/// scene and the pool keep has reached its full size.
void WarmUp(engine::Runtime& runtime, Velto::Pooling::AutoPooler& pool) {
    for (int i = 0; i < COPIES; ++i) pool.Get(Spot(i), engine::Quaternion::Identity());
    runtime.Frame(1.0 / 60);
    pool.FreeAll();
}

void Report(benchmark::State& state, std::uint64_t allocations) {
    state.SetItemsProcessed(state.iterations() * COPIES);
    bench::ReportAllocations(state, allocations);
}

// Each iteration: 256 gets, then 256 single frees in the order they were taken.
void BM_AutoPoolerGetFree256(benchmark::State& state) {
    engine::Runtime runtime;
    Velto::Pooling::AutoPooler pool(COIN, COPIES);
    WarmUp(runtime, pool);
    std::vector<engine::GameObject*> out;
    out.reserve(COPIES);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const bench::AllocationScope scope;
        for (int i = 0; i < COPIES; ++i) out.push_back(pool.Get(Spot(i), engine::Quaternion::Identity()));
        for (engine::GameObject* copy : out) pool.Free(copy);
        allocations += scope.Count();
        out.clear();
    }
    Report(state, allocations);
}
BENCHMARK(BM_AutoPoolerGetFree256);

// Each iteration: 256 gets, then one FreeAll, the way a level rebuild sweeps the coins.
void BM_AutoPoolerGetFreeAll256(benchmark::State& state) {
    engine::Runtime runtime;
    Velto::Pooling::AutoPooler pool(COIN, COPIES);
    WarmUp(runtime, pool);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const bench::AllocationScope scope;
        for (int i = 0; i < COPIES; ++i) benchmark::DoNotOptimize(pool.Get(Spot(i), engine::Quaternion::Identity()));
        pool.FreeAll();
        allocations += scope.Count();
    }
    Report(state, allocations);
}
BENCHMARK(BM_AutoPoolerGetFreeAll256);

} // namespace
