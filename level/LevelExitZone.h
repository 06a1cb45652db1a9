#pragma once
// The level exit: its arrow glows back and forth while it is shown, and the hero stepping into
// its trigger volume moves the game on to the next level.
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

class LevelExitZone : public engine::Component, public engine::PhysicsEvents {
public:
    engine::SpriteRenderer* arrowRenderer = nullptr; ///< the arrow pointing out of the level

    /// Only the hero (layer PLAYER) counts; every other layer is ignored.
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
