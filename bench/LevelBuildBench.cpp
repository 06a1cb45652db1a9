// Level build: ClearRegions plus BuildRegions under the level's seed, with the enemy manager
// cleared and set up for the level as a level start does, for level 1 (the shortest chain),
// level 30 (the easy band's end) and level 50 (the hard band's longest chains and most enemies).
// BM_LevelBuild times the clear and the build; the end of the frame that destroys the previous
// build runs outside the timing. BM_LevelRebuildFrame adds that frame end, as a restart pays it.
#include <benchmark/benchmark.h>

#include "actors/EnemyManager.h"
#include "bench/AllocationCounter.h"
#include "content/EnemyTemplate.h"
#include "content/GameScene.h"
#include "content/LayerCollisions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "level/RegionManager.h"
#include "presentation/EnvironmentManager.h"

namespace {

/// The headless game scene the level dump uses.
struct LevelScene {
    LevelScene() {
        content::ApplyLayerCollisions(physics);
        runtime.AddSubsystem(&physics);
    }
    ~LevelScene() { runtime.RemoveSubsystem(&physics); }

    /// One build of level under its seed, as a level start does it.
    void Build(int level, const EnvironmentConfig& config) {
        const engine::Random::State saved = engine::Random::GetState();
        engine::Random::InitState(level);
        game->enemyManager->ClearTheRestOfEnemies();
        game->enemyManager->UpdateWithLevel(level, game->levelInfo.tier);
        game->regionManager->ClearRegions();
        game->regionManager->BuildRegions(game->enemyManager, config, level, 0, true);
        engine::Random::SetState(saved);
    }

    engine::Runtime runtime{"Game"};
    engine::TweenManager tweens{runtime};
    engine::PhysicsWorld physics;
    engine::RenderSystem render{runtime};
    std::unique_ptr<content::GameScene> game = std::make_unique<content::GameScene>();
};

void RunLevelBuild(benchmark::State& state, bool timeFrameEnd) {
    const int level = static_cast<int>(state.range(0));
    LevelScene scene;
    const EnvironmentConfig& config = scene.game->RestartLevel(level);
    engine::Scene& world = scene.runtime.GetScene();
    // Warm: pools, caches and the scene's lists reach their size for this level.
    for (int i = 0; i < 2; ++i) {
        scene.Build(level, config);
        world.RunStarts();
        world.EndOfFrame();
    }
    bench::AllocationScope allocations;
    for (auto _ : state) {
        scene.Build(level, config);
        // The new objects start in the next frame, as in play.
        state.PauseTiming();
        world.RunStarts();
        if (!timeFrameEnd) world.EndOfFrame();
        state.ResumeTiming();
        if (timeFrameEnd) world.EndOfFrame();
    }
    bench::ReportAllocations(state, allocations.Count());
    state.counters["cells"] = static_cast<double>(scene.game->regionManager->Cells().size());
    state.counters["enemies"] = static_cast<double>(scene.game->enemyManager->TotalEnemyCount());
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    state.counters["live"] = static_cast<double>(engine::Object::LiveCount());
}

void BM_LevelBuild(benchmark::State& state) {
    RunLevelBuild(state, false);
}
BENCHMARK(BM_LevelBuild)->Arg(1)->Arg(10)->Arg(30)->Arg(50)->Arg(80)->Arg(120)->Unit(benchmark::kMillisecond);

void BM_LevelRebuildFrame(benchmark::State& state) {
    RunLevelBuild(state, true);
}
BENCHMARK(BM_LevelRebuildFrame)->Arg(1)->Arg(10)->Arg(30)->Arg(50)->Arg(80)->Arg(120)->Unit(benchmark::kMillisecond);

} // namespace
