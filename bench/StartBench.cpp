// The time from nothing to the first frame of a headless game (`spinbrawl --headless --bot`): the
// bot's session built, its engine and scene started and one frame run. The sounds are made once
// per process, so only a process's first run of this benchmark shows their cost at start: run it
// alone (--benchmark_filter=HeadlessStart) and repeat the process for a median.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/BotSession.h"
#include "storage/PlayerData.h"

namespace {

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        PlayerData::CreateDefaultData();
        const auto started = std::chrono::steady_clock::now();
        BotSession session(BotSession::Settings{1, 1, 600.0});
        session.Step();
        state.counters["first_frame_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
