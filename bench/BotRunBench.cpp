// Bot runs from fresh progress, as `spinbrawl --headless --bot` plays them: levels 1 to 10 in one
// run, and single levels across the bands. Each reports game seconds simulated per second of real
// time, frames, heap allocations per frame, the number of frames that allocated at all, and the
// share of the time spent inside the physics library's own step, with the rate that share alone
// would allow if everything else took no time at all.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/BotSession.h"
#include "bench/AllocationCounter.h"
#include "engine/random/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "game/AdsHelper.h"
#include "services/VeltoMob.h"
#include "storage/PlayerData.h"

namespace {

void RunBot(benchmark::State& state, int firstLevel, int lastLevel) {
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    double librarySeconds = 0.0;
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
            BotSession session(BotSession::Settings{firstLevel, lastLevel, 600.0});
            while (!session.Finished()) {
                const std::size_t before = allocations.Count();
                session.Step();
                if (allocations.Count() != before) allocatingFrames += 1.0;
            }
            won = session.LevelsWon();
            gameSeconds += engine::Time::GameTimeAsDouble();
            frames += static_cast<double>(engine::Time::FrameCount());
            librarySeconds += engine::PhysicsWorld::Current()->LibraryStepSeconds();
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
    state.counters["physicsLibraryShare"] = librarySeconds / realSeconds;
    state.counters["physicsLibraryCeiling"] = gameSeconds / librarySeconds;
}

void BM_BotRunLevels1To10(benchmark::State& state) {
    RunBot(state, 1, 10);
}
BENCHMARK(BM_BotRunLevels1To10)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BotRunLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    RunBot(state, level, level);
}
BENCHMARK(BM_BotRunLevel)->Arg(1)->Arg(10)->Arg(30)->Arg(50)->Arg(80)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
