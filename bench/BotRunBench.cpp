// A whole bot run of levels 1 to 10 from fresh progress, as `spinbrawl --headless --bot` plays
// it: game seconds simulated per second of real time, frames, heap allocations per frame and the
// number of frames that allocated at all.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/BotSession.h"
#include "bench/AllocationCounter.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/AdsHelper.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"

namespace {

void BM_BotRunLevels1To10(benchmark::State& state) {
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    double frames = 0.0;
    int won = 0;
    std::size_t allocationCount = 0;
    double allocatingFrames = 0.0;
    for (auto _ : state) {
        // A fresh process as far as the game can tell, whatever ran before in this one.
        PlayerData::CreateDefaultData();
        VeltoMob::Reset();
        AdsHelper::Instance().Reset();
        engine::Random::InitState(0); // the generator as a process starts with it
        const auto start = std::chrono::steady_clock::now();
        bench::AllocationScope allocations;
        {
            BotSession session(BotSession::Settings{1, 10, 600.0});
            while (!session.Finished()) {
                const std::size_t before = allocations.Count();
                session.Step();
                if (allocations.Count() != before) allocatingFrames += 1.0;
            }
            won = session.LevelsWon();
            gameSeconds += engine::Time::GameTimeAsDouble();
            frames += static_cast<double>(engine::Time::FrameCount());
        }
        allocationCount += allocations.Count();
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["gameSecondsPerRealSecond"] = gameSeconds / realSeconds;
    state.counters["gameSeconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["won"] = won;
    state.counters["allocsPerFrame"] = static_cast<double>(allocationCount) / frames;
    // Level starts and restarts build with the heap; frames of play should not.
    state.counters["allocatingFrames"] = allocatingFrames;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BotRunLevels1To10)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
