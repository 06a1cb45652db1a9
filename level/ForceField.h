#pragma once
// A field that, while switched on, drives the movable props inside it along its forward
// direction. Its trigger volume is off until a press of the set's button switches it on for
// `lifetime` seconds; the hero and the enemies are never pushed.
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsEvents.h"
#include "level/RemoteResponder.h"

namespace engine {
class Collider;
}

class ForceField : public RemoteResponder, public engine::PhysicsEvents {
public:
    float forcePower = 300.0f; ///< world units per second squared, whatever the prop's mass
    float lifetime = 2.0f;     ///< seconds of game time a press keeps the field on
    engine::Collider* fieldCollider = nullptr; ///< the field's trigger volume, set by the template

    /// Switches the field on; each press switches it off again `lifetime` later.
    void Respond() override;
    engine::Vector3 ForceDirection() const { return _forceDirection; }

    void OnTriggerStay(engine::Collider& other) override;

protected:
    void Awake() override;
    /// The direction is taken once the set stands turned on its cell.
    void Start() override;

private:
    engine::Routine SwitchOffAfterLifetime();

    engine::Vector3 _forceDirection = engine::Vector3::Forward();
};
