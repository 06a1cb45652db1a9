#include "content/GameScene.h"

#include "actors/EnemyManager.h"
#include "content/CheckPointTemplates.h"
#include "content/ChestTemplate.h"
#include "content/CoinTemplate.h"
#include "content/EnemyCatalogue.h"
#include "content/EnvironmentCatalogue.h"
#include "content/GroundCellTemplate.h"
#include "content/LevelGateTemplates.h"
#include "content/RewardTemplates.h"
#include "content/WaveTemplates.h"
#include "engine/scene/GameObject.h"
#include "game/GameOptions.h"
#include "level/Coin.h"
#include "level/LevelBuild.h"
#include "level/RegionManager.h"
#include "presentation/EnvironmentConfig.h"
#include "presentation/EnvironmentManager.h"
#include "presentation/ThemeManager.h"
#include "util/AutoPooler.h"

namespace content {

GameScene::GameScene() {
    root = engine::GameObject::Create("Game");
    gameOptions = root->AddComponent<GameOptions>();
    environmentManager = root->AddComponent<EnvironmentManager>();
    themeManager = root->AddComponent<ThemeManager>();
    regionManager = root->AddComponent<RegionManager>();
    enemyManager = root->AddComponent<EnemyManager>();

    ApplyEnvironmentCatalogue(*environmentManager);

    RegionManager& region = *regionManager;
    region.groundCellTemplate = GroundCellTemplate();
    region.cellSize = GROUND_CELL_SIZE;
    region.startPointTemplate = StartPointTemplate();
    region.checkPointTemplate = CheckPointTemplate();
    region.rewardTargetTemplates = RewardTargetTemplates();
    region.rewardBallStandTemplate = RewardBallStandTemplate();
    region.levelEntranceTemplate = LevelEntranceTemplate();
    region.levelExitTemplate = LevelExitTemplate();
    region.chestTemplate = ChestTemplate();
    region.waveTemplates = WaveTemplates();

    SetUpEnemyManager(*enemyManager);

    // The game controller's start-up order: environment, region and enemy managers, then the
    // shared coin pool.
    environmentManager->Init();
    regionManager->Init();
    enemyManager->Init();
    _coinPool = std::make_unique<Velto::Pooling::AutoPooler>(CoinTemplate(), GameOptions::POOL_INIT_COIN_NUMBER);
    Coin::coinPool = _coinPool.get();
}

GameScene::~GameScene() {
    if (Coin::coinPool == _coinPool.get()) Coin::coinPool = nullptr;
}

const EnvironmentConfig& GameScene::RestartLevel(int level, int checkPointCellIndex, bool showEntrance) {
    levelInfo.ChangeLevel(level);
    static const EnvironmentConfig s_bare{}; // no backdrop at all, when the catalogue is empty
    const EnvironmentConfig* found = environmentManager->GetEnvironmentConfig(levelInfo.tier);
    const EnvironmentConfig& config = found ? *found : s_bare;
    if (config.overrideEnvironmentColor) themeManager->UpdateTheme(config.environmentColor);
    else themeManager->UpdateTheme(level, levelInfo.tier, GameOptions::HUE_INCREMENT_PER_INDEX);
    environmentManager->UpdateEnvironment(config, themeManager->themeColor);

    LevelBuild::Request request;
    request.level = level;
    request.tier = levelInfo.tier;
    request.checkPointCellIndex = checkPointCellIndex;
    request.useCheckPoints = gameOptions->useCheckPoints;
    request.showEntrance = showEntrance;
    LevelBuild::Run(*enemyManager, *regionManager, config, request);
    return config;
}

} // namespace content
