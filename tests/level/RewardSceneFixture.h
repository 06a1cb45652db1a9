#pragma once
// A region builder with the enemies it populates cells with and the reward content, built as a
// level (re)start does, without a backdrop; the generator is put back after each test.
#include <memory>

#include "actors/EnemyManager.h"
#include "content/CheckPointTemplates.h"
#include "content/ChestTemplate.h"
#include "content/CoinTemplate.h"
#include "content/EnemyCatalogue.h"
#include "content/GroundCellTemplate.h"
#include "content/RewardTemplates.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "level/Coin.h"
#include "level/LevelBuild.h"
#include "level/RegionManager.h"
#include "presentation/EnvironmentConfig.h"
#include "tests/support/GameSceneFixture.h"
#include "util/AutoPooler.h"

class RewardSceneFixture : public GameSceneFixture {
protected:
    RewardSceneFixture() : _saved(engine::Random::GetState()) {
        root = engine::GameObject::Create("Game");
        regions = root->AddComponent<RegionManager>();
        _enemies = root->AddComponent<EnemyManager>();
        regions->groundCellTemplate = content::GroundCellTemplate();
        regions->startPointTemplate = content::StartPointTemplate();
        regions->checkPointTemplate = content::CheckPointTemplate();
        regions->chestTemplate = content::ChestTemplate();
        regions->rewardTargetTemplates = content::RewardTargetTemplates();
        regions->rewardBallStandTemplate = content::RewardBallStandTemplate();
        content::SetUpEnemyManager(*_enemies);
        _coinPool = std::make_unique<Velto::Pooling::AutoPooler>(content::CoinTemplate(), 16);
        Coin::coinPool = _coinPool.get();
        regions->Init();
        _enemies->Init();
    }
    ~RewardSceneFixture() override {
        Coin::coinPool = nullptr;
        engine::Random::SetState(_saved);
    }

    /// Builds the level under its seed, as a level start does.
    void Build(int level) {
        LevelBuild::Request request;
        request.level = level;
        request.tier = (level - 1) / 5;
        LevelBuild::Run(*_enemies, *regions, _noBackdrop, request);
    }

    engine::GameObject* root = nullptr; ///< holder of the managers
    RegionManager* regions = nullptr;

private:
    engine::Random::State _saved;
    EnemyManager* _enemies = nullptr;
    EnvironmentConfig _noBackdrop;
    std::unique_ptr<Velto::Pooling::AutoPooler> _coinPool;
};
