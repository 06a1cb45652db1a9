#pragma once
// The physics world: simulates the rigid bodies and colliders of the scene on Bullet and reports
// their contacts to components (see PhysicsEvents).
//
// Whoever owns a Runtime creates one world and adds it as a subsystem. The world may end before
// or after the scene: colliders and bodies still in it simply leave, and it takes itself out of
// the current runtime's subsystems when it ends.
//   engine::Runtime runtime;
//   engine::PhysicsWorld physics;          // becomes PhysicsWorld::Current()
//   runtime.AddSubsystem(&physics);
// Colliders and bodies join the current world when they become enabled and active; with no world
// they stay out of the simulation (a warning is logged once).
//
// Each fixed step, in order: placements that game code or tweens gave to transforms reach the
// world (static and kinematic colliders, teleported dynamic bodies), kinematic bodies take their
// pending MovePosition and MoveRotation, pending forces apply, Bullet advances one step of
// Time::FixedDeltaTime(), dynamic and moved kinematic bodies write their placement back to their
// transforms, and finally the contact events of the step are delivered, pair by pair in the
// order of the colliders' creation.
//
// Placements are compared with what the world last exchanged with each transform, so the
// world neither needs nor clears Transform::hasChanged (the renderer keeps seeing its own).
// An object marked with Destroy() leaves the world at the start of the next step, before its
// destruction at the end of the frame; deactivation and disabling leave at once.
//
// Which pairs touch (both always subject to the layer matrix):
// - two solid colliders collide when at least one belongs to a dynamic body (static and
//   kinematic colliders pass through each other without events);
// - a trigger reports every collider it overlaps, trigger or not, provided at least one of the
//   two belongs to a rigid body (dynamic or kinematic): a static trigger never reports a static
//   collider;
// - two colliders of the same body never touch.
// A collider belongs to the body found on its object or its parents when it joins the world;
// re-parenting it under another body later does not move it to that body.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld : public Subsystem {
public:
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    /// Colliders this close (world units) or closer count as touching; so do colliders that the
    /// step pushed apart.
    static constexpr float CONTACT_DISTANCE = 0.01f;

    /// Becomes the current world (the one new colliders and bodies join).
    PhysicsWorld();
    /// Takes every collider and body out of Bullet; the previous world becomes current again.
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current() { return s_current; }

    /// Units per second squared; default (0, -9.81, 0).
    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);

    /// Whether colliders on layers a and b touch (both ways). Takes effect at the next step,
    /// which ends (with Exit events) the contacts it forbids. A layer outside 0..31 logs an error
    /// and changes nothing.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const { return _matrix.Collides(a, b); }
    const LayerCollisionMatrix& Matrix() const { return _matrix; }

    /// The closest collider that the ray from origin along direction (need not be unit length)
    /// meets within maxDistance world units. Only colliders in the world whose layer bit is in
    /// layerMask count; triggers only if hitTriggers. Sees the colliders as placed at the last
    /// step (or when they joined since). hit may be null.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask, RaycastHit* hit,
                 bool hitTriggers = true) const;
    /// Appends every collider in the world that overlaps the sphere and whose layer bit is in
    /// layerMask to results (no duplicates, in order of creation); returns how many it added.
    int OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& results,
                      bool hitTriggers = true) const;

    /// Colliders and bodies in the world (counting those waiting for the next step).
    int ColliderCount() const;
    int BodyCount() const;

    /// One physics step (the main loop calls it once per fixed step).
    void FixedStep() override;

    /// Real seconds spent inside the physics library's own step since this world was made: the
    /// part of a frame that no work of ours can take away (profiling; nothing in play reads it).
    double LibraryStepSeconds() const { return _libraryStepSeconds; }

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    /// The collider's shape or centre changed: rebuilt before the next step or query.
    void MarkShapeDirty(Collider* collider);
    /// The body turned kinematic or dynamic: rebuilt before the next step or query.
    void MarkBodyDirty(Rigidbody* body);

    static inline PhysicsWorld* s_current = nullptr;
    PhysicsWorld* _previous = nullptr;
    double _libraryStepSeconds = 0.0;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix _matrix;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
