// A burst of 200 hero shots in flight in the game's own scene, far from the level, over a floor
// and into a wall across their lanes: some end on the wall, some on the floor, some skim the
// floor and live on while fast. A shot that ends (on a contact or at the end of its life) goes
// back to its pool and is fired again from the start of its lane, so 200 stay in flight.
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
/// Height of the level lanes, clear of the floor, world units.
constexpr float FLIGHT_HEIGHT = 0.6f;
/// Fall per unit of flight of the dipping lanes: they reach the floor about half way.
constexpr float DIP = (FLIGHT_HEIGHT - content::PROJECTILE_COLLIDER_RADIUS) / (-LANE_START * 0.75f);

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
        // Every lane that lost its shot is cleared before any is fired again: the pool hands a
        // returned shot to the next lane, which must not be mistaken for the old lane's.
        for (Projectile*& shot : lanes)
            if (shot && !shot->IsFlying()) shot = nullptr;
        for (int i = 0; i < SHOTS; ++i) {
            if (lanes[i]) continue;
            // A third of the lanes fly level into the wall, a third dip into the floor half way,
            // and a third skim the floor, living on through that contact while fast.
            const int kind = i % 3;
            const float height = kind == 2 ? content::PROJECTILE_COLLIDER_RADIUS - 0.02f : FLIGHT_HEIGHT;
            const engine::Vector3 start = ARENA + engine::Vector3(LANE_START, height,
                                                                  (static_cast<float>(i) - SHOTS * 0.5f) * LANE_SPACING);
            const engine::Vector3 direction =
                kind == 1 ? engine::Vector3(1.0f, -DIP, 0.0f).Normalized() : engine::Vector3(1.0f, 0.0f, 0.0f);
            engine::GameObject* object = pool.Get(start, engine::Quaternion::LookRotation(direction));
            auto* shot = object->GetComponent<Projectile>();
            shot->pooler = &pool;
            shot->direction = direction;
            shot->speed = SHOT_SPEED;
            shot->damage = 0.5f;
            shot->lifeTime = 3.0f;
            shot->shouldFinishOnCollision = kind != 2;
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
    // Shots that ended (and were fired again) per step: the contacts are real.
    state.counters["ended/iter"] = static_cast<double>(fired - firedBefore) / static_cast<double>(state.iterations());
    state.counters["shots in flight"] = static_cast<double>(inFlight);
    state.counters["pooled shots"] = static_cast<double>(pool.ActiveCount() + pool.Pool().FreeCount());
    pool.Destroy();
}
BENCHMARK(BM_ProjectileBurstStep)->Unit(benchmark::kMicrosecond);

} // namespace
