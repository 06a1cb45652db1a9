// A chain explosion of 20 barrels standing in a grid on one cell, in the game's own scene: the
// first is set off and each blast sets off its neighbours until none is left. Each iteration is
// one whole chain, fixed step by fixed step; the barrels are stood up again between chains (not
// timed), so once the effect pools are warm a chain allocates nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/HeadlessEngine.h"
#include "bench/AllocationCounter.h"
#include "content/GameScene.h"
#include "content/PropSetTemplates.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "level/Explosive.h"
#include "level/GroundCell.h"
#include "level/RegionManager.h"
#include "presentation/FXManager.h"

namespace {

constexpr int COLUMNS = 5;
constexpr int ROWS = 4;
constexpr float SPACING = 3.0f; ///< world units: inside a barrel blast's radius of 5, diagonals too
/// A chain that has not ended after this many steps has broken off; the bench stops it there.
constexpr int MOST_STEPS = 400;

struct Barrel {
    Explosive* explosive;
    engine::Rigidbody* body;
    engine::Vector3 home;
};

void StandUp(std::vector<Barrel>& barrels) {
    for (Barrel& barrel : barrels) {
        barrel.explosive->transform->SetPositionAndRotation(barrel.home, engine::Quaternion::Identity());
        barrel.explosive->gameObject->SetActive(true);
        barrel.body->SetVelocity(engine::Vector3::Zero());
        barrel.body->SetAngularVelocity(engine::Vector3::Zero());
    }
}

int Standing(const std::vector<Barrel>& barrels) {
    int standing = 0;
    for (const Barrel& barrel : barrels) standing += barrel.explosive->gameObject->ActiveSelf() ? 1 : 0;
    return standing;
}

void BM_BarrelChain(benchmark::State& state) {
    HeadlessEngine engine;
    content::GameScene game;
    game.RestartLevel(1);
    const float step = engine::Time::FixedDeltaTime();
    // A quiet cell at the start of the chain holds the grid.
    const engine::Vector3 center = game.regionManager->Cells()[1]->transform->Position();
    std::vector<Barrel> barrels;
    const engine::Template barrelTemplate = content::BarrelTemplate();
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < COLUMNS; ++column) {
            const engine::Vector3 at = center + engine::Vector3((static_cast<float>(column) - 2.0f) * SPACING, 0.0f,
                                                                (static_cast<float>(row) - 1.5f) * SPACING);
            engine::GameObject* root = engine::Instantiate(barrelTemplate, at, engine::Quaternion::Identity());
            auto* explosive = root->GetComponentInChildren<Explosive>();
            barrels.push_back({explosive, explosive->gameObject->GetComponent<engine::Rigidbody>(), explosive->transform->Position()});
        }
    for (int i = 0; i < 10; ++i) engine.runtime.Frame(step);

    auto runChain = [&] {
        int steps = 0;
        barrels.front().explosive->Respond();
        while (Standing(barrels) > 0 && steps < MOST_STEPS) {
            engine.runtime.Frame(engine::Time::FixedDeltaTime());
            ++steps;
        }
        return steps;
    };
    auto settle = [&] {
        // Effects run out and slow motion ends, then the barrels stand again.
        while (!game.fxManager->ActiveShows().empty()) engine.runtime.Frame(step);
        for (int i = 0; i < 60; ++i) engine.runtime.Frame(step);
        StandUp(barrels);
        for (int i = 0; i < 10; ++i) engine.runtime.Frame(step);
    };
    // A few chains first, so that the effect pools and the contact lists hold all a chain needs.
    for (int warm = 0; warm < 8; ++warm) {
        runChain();
        settle();
    }

    std::int64_t steps = 0;
    std::int64_t gone = 0;
    std::int64_t chains = 0;
    std::int64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        steps += runChain();
        allocations += static_cast<std::int64_t>(scope.Count());
        gone += static_cast<std::int64_t>(barrels.size()) - Standing(barrels);
        ++chains;
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    bench::ReportAllocations(state, static_cast<std::uint64_t>(allocations));
    state.counters["steps/chain"] = static_cast<double>(steps) / static_cast<double>(chains);
    state.counters["barrels gone/chain"] = static_cast<double>(gone) / static_cast<double>(chains);
    state.counters["step"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate |
                                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_BarrelChain)->Unit(benchmark::kMicrosecond);

} // namespace
