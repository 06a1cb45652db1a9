// Tween service cost: one frame pass over the 1024 tweens the game prepares for (moves, scales,
// rotations and a few generic ones), and the churn of creating and completing tweens and
// sequences. Allocations per iteration must be zero once the pools are prepared.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

// Measures the upkeep of running tweens apart from the turnover of short-lived ones. The first
// benchmark sets up a full load of endless tweens and times whole frames over it; the other two
// create tweens or a sequence inside the timed loop and bring them to their end there. In each,
// the manager is built on the runtime and given its capacity before the first tween is made.
constexpr int GAME_TWEENS = 1024;
constexpr int GAME_SEQUENCES = 50;
constexpr int CHURN_BATCH = 64;

// The generic tween knows its target only as an untyped address, so the context must point to a
// float that outlives the tween.
float GetFloat(void* context) { return *static_cast<float*>(context); }
void SetFloat(void* context, float value) { *static_cast<float*>(context) = value; }

void BM_Update1024Tweens(benchmark::State& state) {
    engine::Runtime runtime;
    engine::TweenManager tweens(runtime);
    tweens.Init(true, true);
    tweens.SetCapacity(GAME_TWEENS, GAME_SEQUENCES);
    // One float for each generic tween: i = 3, 19, ... 1011 gives i / 16 = 0 to 63. The tweens
    // hold addresses of the elements, so the vector must not grow after this.
    std::vector<float> values(64, 0.0f);
    for (int i = 0; i < GAME_TWEENS; ++i) {
        engine::Transform* t = engine::GameObject::Create("tweened")->transform;
        using engine::LoopType;
        // Endless yoyos keep all of them running however long the benchmark takes.
        switch (i % 4) {
        case 0: engine::Tween::Move(t, {1.0f, 2.0f, 3.0f}, 1.0f).SetLoops(-1, LoopType::Yoyo); break;
        case 1: engine::Tween::Scale(t, 1.5f, 0.5f).SetLoops(-1, LoopType::Yoyo); break;
        case 2: engine::Tween::LocalRotate(t, {0.0f, 90.0f, 0.0f}, 2.0f).SetLoops(-1, LoopType::Yoyo); break;
        // Of the 256 tweens that land here, 64 are generic and 192 are local moves on the fixed
        // update, so the load covers both kinds of update.
        default:
            if (i % 16 == 3)
                engine::Tween::To(&values[static_cast<std::size_t>(i / 16)], GetFloat, SetFloat, 1.0f, 1.0f)
                    .SetLoops(-1, LoopType::Yoyo);
            else
                engine::Tween::LocalMoveY(t, 1.0f, 0.75f).SetLoops(-1, LoopType::Yoyo).SetUpdate(engine::UpdateType::Fixed);
            break;
        }
    }
    runtime.Frame(1.0 / 60);
    bench::AllocationScope allocations;
    for (auto _ : state) runtime.Frame(1.0 / 60);
    benchmark::DoNotOptimize(values.data());
    bench::ReportAllocations(state, allocations.Count());
    // Reads 1024 when the whole load is still running at the end.
    state.counters["tweens"] = tweens.ActiveCount();
}
BENCHMARK(BM_Update1024Tweens);

void BM_CreateAndCompleteTweens(benchmark::State& state) {
    engine::Runtime runtime;
    engine::TweenManager tweens(runtime);
    tweens.SetCapacity(GAME_TWEENS, GAME_SEQUENCES);
    std::vector<engine::Transform*> objects;
    for (int i = 0; i < CHURN_BATCH; ++i) objects.push_back(engine::GameObject::Create("coin")->transform);
    int completed = 0;
    // The duration is zero, so the tweens need no time to pass and the one frame below can finish
    // the batch. That frame is part of the measured cost.
    auto batch = [&] {
        for (engine::Transform* t : objects)
            engine::Tween::Move(t, {0.0f, 1.0f, 0.0f}, 0.0f).SetEase(engine::Ease::OutCubic).OnComplete([&completed] {
                completed++;
            });
        runtime.Frame(1.0 / 60);
    };
    batch();
    bench::AllocationScope allocations;
    for (auto _ : state) batch();
    benchmark::DoNotOptimize(completed);
    bench::ReportAllocations(state, allocations.Count());
    state.SetItemsProcessed(state.iterations() * CHURN_BATCH);
}
BENCHMARK(BM_CreateAndCompleteTweens);

void BM_CreateAndCompleteSequences(benchmark::State& state) {
    engine::Runtime runtime;
    engine::TweenManager tweens(runtime);
    tweens.SetCapacity(GAME_TWEENS, GAME_SEQUENCES);
    engine::Transform* chest = engine::GameObject::Create("chest")->transform;
    int landed = 0;
    // Complete ends the sequence on the spot, so its 0.6 seconds of scaling never have to be
    // played and no frame is run. What is timed is building one sequence and jumping to its end.
    auto land = [&] {
        engine::Tween::NewSequence()
            .Append(engine::Tween::Scale(chest, {1.5f, 0.25f, 1.5f}, 0.1f))
            .Append(engine::Tween::Scale(chest, 1.0f, 0.5f).SetEase(engine::Ease::OutElastic))
            .AppendCallback([&landed] { landed++; })
            .Complete();
    };
    land();
    bench::AllocationScope allocations;
    for (auto _ : state) land();
    benchmark::DoNotOptimize(landed);
    bench::ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_CreateAndCompleteSequences);

} // namespace
