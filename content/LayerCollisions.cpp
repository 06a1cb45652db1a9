#include "content/LayerCollisions.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/Layers.h"

namespace content {

void ApplyLayerCollisions(engine::PhysicsWorld& world) {
    for (int layer : {Layers::OUTSIDE, Layers::COIN, Layers::CHECK_POINT, Layers::GROUND})
        world.SetLayerCollision(Layers::PLAYER_ATTACK, layer, false);
}

} // namespace content
