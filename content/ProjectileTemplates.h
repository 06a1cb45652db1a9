#pragma once
// The shots: a small glowing ball on a rigid body without gravity, with a solid sphere wide
// enough that a shot at reflected speed (up to 60 units per second, 1.2 units per physics step)
// cannot pass through an enemy between two steps, and a short trail. Enemy shots are red; the
// hero's ranged skins choose their colour, and a bomb (a shot that explodes) is bigger.
#include "engine/math/Color.h"
#include "engine/scene/Template.h"

namespace content {

/// Radius of every shot's solid sphere, world units.
inline constexpr float PROJECTILE_COLLIDER_RADIUS = 0.3f;
/// Kilograms: light enough that a shot barely moves what it hits.
inline constexpr float PROJECTILE_MASS = 0.05f;

/// The shot of ranged enemies (the projectile manager's pool), on layer ENEMY_PROJECTILE.
engine::Template EnemyProjectileTemplate();
/// A shot of a hero skin's ranged attack, on layer PLAYER_PROJECTILE.
engine::Template HeroProjectileTemplate(engine::Color color, bool explodes);

} // namespace content
