#pragma once
// A headless game scene with the enemy manager wired to the game's enemy content and one ground
// cell, for enemy and enemy manager tests. The generator is seeded per test and put back after.
#include <cstdint>

#include "actors/Enemy.h"
#include "actors/EnemyManager.h"
#include "content/EnemyCatalogue.h"
#include "content/EnemyTemplate.h"
#include "content/GroundCellTemplate.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "level/GroundCell.h"
#include "tests/support/GameSceneFixture.h"

class EnemyScene : public GameSceneFixture {
protected:
    static constexpr int SEED = 42;
    /// Where the test cell lies, away from the origin so that offsets show.
    static constexpr engine::Vector3 CELL_POSITION{28.0f, 0.0f, 42.0f};

    EnemyScene() {
        _saved = engine::Random::GetState();
        engine::Random::InitState(SEED);
        manager = engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
        content::SetUpEnemyManager(*manager);
        manager->Init();
        engine::GameObject* cellObject = Spawn(content::GroundCellTemplate(), CELL_POSITION);
        cellObject->SetName("Cell 5");
        cell = cellObject->GetComponent<GroundCell>();
        cell->cellIndex = 5;
    }
    ~EnemyScene() override { engine::Random::SetState(_saved); }

    /// Numbers drawn while running action.
    template <class Action> static std::uint64_t DrawsOf(Action&& action) {
        const std::uint64_t before = engine::Random::DrawCount();
        action();
        return engine::Random::DrawCount() - before;
    }

    /// A living enemy of that kind on the test cell, in the running level's tier.
    Enemy* MakeEnemy(EnemyType type, bool elite = false, bool boss = false, engine::Vector3 offset = {}) {
        return manager->CreateEnemy(cell, 0, offset, type, elite, boss);
    }

    EnemyManager* manager = nullptr;
    GroundCell* cell = nullptr;

private:
    engine::Random::State _saved{};
};
