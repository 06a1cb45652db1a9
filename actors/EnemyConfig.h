#pragma once
// Design data of one kind of enemy, indexed by EnemyType in the enemy manager.
#include "actors/ModelData.h"

struct EnemyConfig {
    ModelData modelData;
    int materialIndex = 0; ///< into EnemyManager::baseMaterials
};
