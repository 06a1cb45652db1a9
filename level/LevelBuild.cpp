#include "level/LevelBuild.h"

#include "actors/EnemyManager.h"
#include "engine/random/Random.h"
#include "level/RegionManager.h"
#include "presentation/EnvironmentConfig.h"

void LevelBuild::Run(EnemyManager& enemyManager, RegionManager& regionManager, const EnvironmentConfig& environment,
                     const Request& request) {
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::InitState(request.level);
    enemyManager.ClearTheRestOfEnemies();
    enemyManager.UpdateWithLevel(request.level, request.tier);
    regionManager.ClearRegions();
    regionManager.BuildRegions(&enemyManager, environment, request.level, request.checkPointCellIndex,
                               request.useCheckPoints);
    if (request.showEntrance) regionManager.ShowLevelEntrance();
    // Projectiles in flight are cleared here too once the projectile manager arrives; clearing
    // draws nothing, so the layout does not depend on it.
    engine::Random::SetState(saved);
}
