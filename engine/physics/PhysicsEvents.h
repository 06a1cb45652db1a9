#pragma once
// Contact events a component can receive. A game component inherits this besides
// engine::Component and overrides the hooks it cares about:
//   class Coin : public engine::Component, public engine::PhysicsEvents {
//       void OnTriggerEnter(engine::Collider& other) override;
//   };
// After each physics step, for every pair of touching colliders whose layers collide, each side
// gets Enter on the first step of the contact, Stay on every later step and Exit on the first
// step without it. The events go to every enabled component of the collider's object and, when
// the collider belongs to a rigid body on a parent object, to those of the body's object too.
// A collider that leaves the world (its object deactivated or destroyed, the collider disabled)
// ends its contacts silently: no Exit is sent for them, to either side.
namespace engine {

class Collider;
struct Collision;

class PhysicsEvents {
public:
    virtual ~PhysicsEvents() = default;

    /// Two solid colliders touch (at least one of them on a rigid body).
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

    /// A trigger overlaps another collider (at least one of them on a rigid body); other is the
    /// collider of the other side.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

} // namespace engine
