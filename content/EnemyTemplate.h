#pragma once
// The enemy object: a dynamic body of mass 1 with its rotation frozen and a capsule on layer
// ENEMY standing on y = 0, the Enemy with its two tops, the spinning holder the top goes under,
// the melee lunge (an Attack on ENEMY_ATTACK with a sphere hit volume), the attack-range detector
// (sees only the hero), the other-range detector (sees enemies and fences), the defeat trail
// (hidden) and a blob shadow. The kind's model is added by Enemy::Init.
#include "engine/scene/Template.h"

namespace content {

inline constexpr float ENEMY_RADIUS = 0.5f;  ///< world units
inline constexpr float ENEMY_HEIGHT = 1.5f;  ///< world units, capsule from y = 0 up
inline constexpr float ENEMY_OTHER_RANGE_RADIUS = 2.0f; ///< neighbours and fences inside this keep apart, world units
inline constexpr float ENEMY_LUNGE_DISTANCE = 1.5f;     ///< the basic melee lunge, world units

// Layers of the enemy's sensors, each touching only what it must report (LayerCollisions.cpp).
inline constexpr int ENEMY_ATTACK_RANGE_LAYER = 21; ///< touches PLAYER only
inline constexpr int ENEMY_OTHER_RANGE_LAYER = 22;  ///< touches ENEMY and OUTSIDE only
inline constexpr int ENEMY_ALERT_LAYER = 24;        ///< touches ENEMY only

engine::Template EnemyTemplate();

} // namespace content
