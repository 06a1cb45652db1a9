#pragma once
// The game's layer collision matrix: which physics layers touch. Every pair touches unless it is
// listed here as apart.
namespace engine {
class PhysicsWorld;
}

namespace content {

/// Sets the pairs that must not touch on world. The hero's attack volumes sit under the hero's
/// body, so their contacts also reach the hero: they must not see fences, coins or check points,
/// or a blow near a wall would stop the dash and collect coins out of reach.
void ApplyLayerCollisions(engine::PhysicsWorld& world);

} // namespace content
