#include "content/LayerCollisions.h"

#include "content/EnemyTemplate.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Layers.h"

namespace content {

void ApplyLayerCollisions(engine::PhysicsWorld& world) {
    for (int layer : {Layers::OUTSIDE, Layers::COIN, Layers::CHECK_POINT, Layers::GROUND})
        world.SetLayerCollision(Layers::PLAYER_ATTACK, layer, false);
    // The enemies' range and alert sensors see only what they are meant to detect.
    ApplyEnemySensorCollisions(world);
}

} // namespace content
