#pragma once
// The game's layer collision matrix, written down in one place: which physics layers touch.
// Every pair touches unless it is set apart in LayerCollisions.cpp, each with its reason.
namespace engine {
class PhysicsWorld;
}

namespace content {

/// Sets the pairs that must not touch on world.
void ApplyLayerCollisions(engine::PhysicsWorld& world);

} // namespace content
