#pragma once
// The blasts the effects manager places, one template per ExplosionFX kind: a burst of sparks and
// a flash in the kind's colour around an Explosion sphere (its radius and strength are set by
// every play, and the sparks and the flash grow with the radius).
#include <vector>

#include "engine/scene/Template.h"

namespace content {

/// Layer of the blast spheres: they touch enemies, movable props and both kinds of projectile,
/// and nothing else (see LayerCollisions.cpp).
inline constexpr int EXPLOSION_LAYER = 28;

/// Indexed by ExplosionFX (Barrel, LionRoar, SmallFireball, BigFireball, Thunder).
std::vector<engine::Template> ExplosionTemplates();

} // namespace content
