// A burst of 200 hero shots in flight in the game's own scene, far from the level: they skim a
// floor, half of them living on through the contact while fast and half ending on it, with a
// wall across their lanes; a shot that ends (on the floor, the wall or at the end of its life)
// goes back to its pool and is fired again from the start of its lane, so 200 stay in flight.
// Each iteration is one frame of one fixed step; once the pools are warm a step allocates nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/Projectile.h"
#include "app/HeadlessEngine.h"
#include "bench/AllocationCounter.h"
#include "content/GameScene.h"
#include "content/ProjectileTemplates.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/Layers.h"
#include "util/AutoPooler.h"

namespace {

constexpr int SHOTS = 200;
/// Far from the level, so that only the floor, the wall and the shots meet.
const engine::Vector3 ARENA{500.0f, 0.0f, 500.0f};
constexpr float LANE_START = -20.0f; ///< x of the lanes' start, relative to the arena
constexpr float WALL_X = 10.0f;
constexpr float LANE_SPACING = 0.25f; ///< world units between lanes along z
constexpr float SHOT_SPEED = 20.0f;

void Box(engine::Vector3 centre, engine::Vector3 size) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->transform->SetPosition(centre);
    box->AddComponent<engine::BoxCollider>(size);
    box->SetLayer(Layers::GROUND);
}

void BM_ProjectileBurstStep(benchmark::State& state) {
    HeadlessEngine engine;
    content::GameScene game;
    game.RestartLevel(1);
    const float laneWidth = LANE_SPACING * SHOTS;
    Box(ARENA - engine::Vector3(0.0f, 0.5f, 0.0f), {80.0f, 1.0f, laneWidth + 10.0f});
    Box(ARENA + engine::Vector3(WALL_X, 1.0f, 0.0f), {1.0f, 2.0f, laneWidth + 10.0f});
    Velto::Pooling::AutoPooler pool(content::HeroProjectileTemplate(engine::Color(0.3f, 0.8f, 1.0f), false), SHOTS);

    std::vector<Projectile*> lanes(SHOTS, nullptr);
    long fired = 0;
    auto refill = [&] {
        for (int i = 0; i < SHOTS; ++i) {
            if (lanes[i] && lanes[i]->IsFlying()) continue;
            const engine::Vector3 start =
                ARENA + engine::Vector3(LANE_START, content::PROJECTILE_COLLIDER_RADIUS - 0.02f,
                                        (static_cast<float>(i) - SHOTS * 0.5f) * LANE_SPACING);
            engine::GameObject* object = pool.Get(start, engine::Quaternion::Identity());
            auto* shot = object->GetComponent<Projectile>();
            shot->pooler = &pool;
            shot->direction = {1.0f, 0.0f, 0.0f};
            shot->speed = SHOT_SPEED;
            shot->damage = 0.5f;
            shot->lifeTime = 3.0f;
            // Even lanes skim the floor and live on while fast; odd lanes end on the floor at once.
            shot->shouldFinishOnCollision = i % 2 == 1;
            shot->Fire();
            lanes[i] = shot;
            ++fired;
        }
    };
    // Two full rounds from the start to the wall warm every pool, list and routine frame.
    for (int i = 0; i < 200; ++i) {
        refill();
        engine.runtime.Frame(engine::Time::FixedDeltaTime());
    }

    int inFlight = 0;
    const long firedBefore = fired;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        refill();
        engine.runtime.Frame(engine::Time::FixedDeltaTime());
    }
    bench::ReportAllocations(state, allocations.Count());
    for (Projectile* shot : lanes) inFlight += shot->IsFlying() ? 1 : 0;
    // Shots that ended at the wall (and were fired again) per step: the contacts are real.
    state.counters["ended/iter"] = static_cast<double>(fired - firedBefore) / static_cast<double>(state.iterations());
    state.counters["shots in flight"] = static_cast<double>(inFlight);
    state.counters["pooled shots"] = static_cast<double>(pool.ActiveCount() + pool.Pool().FreeCount());
    pool.Destroy();
}
BENCHMARK(BM_ProjectileBurstStep)->Unit(benchmark::kMicrosecond);

} // namespace
