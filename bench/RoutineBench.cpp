// Scheduler cost: one frame pass over 1000 routines waiting in game time, and the same with
// every routine resuming each frame. Allocations per iteration should be zero once warm.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

// Measures the routine scheduler under three loads: routines that stay suspended, routines that
// resume each frame, and a routine that ends as soon as it runs. The benchmarks start their
// routines on one empty component in a fresh Runtime, and do a first pass before the allocation
// scope opens, so first-use costs stay out of the count.
class Host : public engine::Component {};

engine::Routine WaitLong() {
    // A million seconds is over 11 days of game time, so no wait falls due during the run.
    for (;;) co_await engine::WaitForSeconds{1e6f};
}

engine::Routine EveryFrame(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::WaitForNextFrame{};
    }
}

void BM_SchedulerStep1000Waiting(benchmark::State& state) {
    engine::Runtime runtime;
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    for (int i = 0; i < 1000; ++i) host->StartRoutine(WaitLong());
    runtime.Frame(1.0 / 60);
    bench::AllocationScope allocations;
    // Calls the scheduler pass directly, so the rest of a frame is not timed here.
    for (auto _ : state) runtime.Routines().FrameStep();
    bench::ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_SchedulerStep1000Waiting);

void BM_Frame1000ResumingRoutines(benchmark::State& state) {
    engine::Runtime runtime;
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    int counter = 0;
    for (int i = 0; i < 1000; ++i) host->StartRoutine(EveryFrame(&counter));
    runtime.Frame(1.0 / 60);
    bench::AllocationScope allocations;
    for (auto _ : state) runtime.Frame(1.0 / 60);
    benchmark::DoNotOptimize(counter);
    bench::ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_Frame1000ResumingRoutines);

void BM_StartAndFinishRoutine(benchmark::State& state) {
    engine::Runtime runtime;
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    int counter = 0;
    // The counter comes in as a parameter because a coroutine copies parameters into its own
    // frame, while captures would stay in the lambda object.
    auto once = [](int* c) -> engine::Routine {
        ++*c;
        co_return;
    };
    host->StartRoutine(once(&counter)); // warms the frame recycler
    bench::AllocationScope allocations;
    for (auto _ : state) host->StartRoutine(once(&counter));
    bench::ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_StartAndFinishRoutine);

} // namespace
