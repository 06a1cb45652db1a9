// A fixed step in a fight: the hero on a cell among at least 40 awake enemies (whole groups) (AI, physics, contacts),
// in the game's own scene. Each iteration is one frame of one fixed step.
#include <benchmark/benchmark.h>

#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "app/HeadlessEngine.h"
#include "bench/AllocationCounter.h"
#include "content/GameScene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/GroundCell.h"
#include "level/RegionManager.h"

namespace {

constexpr int FIGHTERS = 40;

void BM_FightFixedStep(benchmark::State& state) {
    HeadlessEngine engine;
    content::GameScene game;
    game.RestartLevel(12);
    EnemyManager& enemies = *game.enemyManager;
    // A quiet cell of the chain, filled with groups until 40 enemies stand on it.
    GroundCell* cell = game.regionManager->Cells()[1];
    enemies.ClearTheRestOfEnemies();
    engine.runtime.Frame(engine::Runtime::DEFAULT_FRAME_SECONDS);
    const engine::Vector3 offsets[] = {{-3, 0, -3}, {3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {0, 0, 0}};
    for (int i = 0; static_cast<int>(enemies.CurrentEnemies().size()) < FIGHTERS; ++i)
        enemies.CreateEnemyGroup(cell, offsets[i % 5], false, false);
    game.player->Reset(cell->transform->Position());
    for (Enemy* enemy : enemies.CurrentEnemies()) enemy->BecomeAwareOfPlayer();
    // Let the crowd wake up, think and close in before measuring.
    for (int i = 0; i < 120; ++i) engine.runtime.Frame(engine::Time::FixedDeltaTime());

    bench::AllocationScope allocations;
    for (auto _ : state) engine.runtime.Frame(engine::Time::FixedDeltaTime());
    bench::ReportAllocations(state, allocations.Count());
    state.counters["enemies"] = static_cast<double>(enemies.CurrentEnemies().size());
}
BENCHMARK(BM_FightFixedStep)->Unit(benchmark::kMicrosecond);

} // namespace
