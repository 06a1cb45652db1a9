#pragma once
// How one kind of enemy wears its model: the model's template and where it sits under the enemy
// while alive and once fallen.
#include "engine/math/Vector3.h"
#include "engine/scene/Template.h"

struct ModelData {
    engine::Template modelTemplate;
    engine::Vector3 spawnPosition; ///< local position of the model under the enemy, world units
    engine::Vector3 diePosition;   ///< local position the model sinks to when the enemy dies on the ground
    float dieDuration = 0.5f;      ///< seconds of game time of that sink
};
