#pragma once
// An exploding barrel. It goes off when its set's button is pressed, when an explosion reaches
// it, when an enemy or a projectile touches it, or when it lands on the ground hard enough; then
// the barrel is gone and its explosion effect does the pushing, which may set off the next barrel.
#include "engine/physics/PhysicsEvents.h"
#include "level/RemoteResponder.h"

class Explosive : public RemoteResponder, public engine::PhysicsEvents {
public:
    float explosionStrength = 1.0f;
    float explosionSize = 5.0f; ///< radius of its explosion, world units

    void Respond() override;
    /// Plays the barrel explosion at the barrel with its own strength and size (strength, the
    /// strength of whatever set it off, is not used) and takes the barrel away. A barrel that is
    /// already gone does nothing.
    void Explode(float strength);

    void OnCollisionEnter(const engine::Collision& collision) override;
};
