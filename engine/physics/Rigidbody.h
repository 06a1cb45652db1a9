#pragma once
// A rigid body: makes its object (with the colliders on it and on its children that have no
// nearer body) move under gravity, forces and contacts. Dynamic bodies are moved by the physics
// world, which writes their placement back to the transform after every step; kinematic bodies
// move only where game code puts them (MovePosition, or the transform) and push dynamic bodies
// out of their way.
//
// While the object is inactive the body is out of the world; when it becomes active again it
// starts at the transform's placement with zero velocity. Moving the transform of a dynamic body
// from game code teleports it at the next step and keeps its velocity.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/memory/PoolAllocator.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;
struct PhysicsTag;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Tunables, read at every step.
    float mass = 1.0f;        ///< kilograms, > 0
    float drag = 0.0f;        ///< linear damping, per second: speed falls by drag x speed x dt each step
    float angularDrag = 0.05f; ///< the same for the angular speed
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    bool FreezeRotation() const { return HasConstraint(constraints, RigidbodyConstraints::FreezeRotation); }
    /// Sets or clears all three rotation constraints.
    void SetFreezeRotation(bool freeze);

    bool IsKinematic() const { return _kinematic; }
    /// A kinematic body ignores forces, gravity and contacts; it keeps no velocity of its own.
    void SetKinematic(bool kinematic);

    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);

    /// Units per second (world space). A kinematic body reports how fast its last move took it;
    /// setting its velocity does nothing. Frozen axes keep a zero velocity.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    /// Radians per second about each world axis (set: ignored on kinematic bodies).
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    /// The body's placement in the physics world (the transform's after a step).
    Vector3 Position() const;
    Quaternion Rotation() const;

    /// Kinematic: moves to position during the next step, sweeping what lies between (bodies in
    /// the way are pushed). Dynamic: teleports there at the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    /// Applied at the next step (see ForceMode for units). Ignored on kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// A push away from position: the force falls off linearly from full at the centre to zero
    /// at radius (nothing at or beyond it) and acts on the body's centre. upwardsModifier moves
    /// the explosion's centre that many units down for the direction only, lifting the body.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    /// A resting body sleeps (costs nothing) until something touches or pushes it.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    /// True while the body is part of a physics world.
    bool InWorld() const { return _world != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    /// In the world with its Bullet body placed (not waiting for the next resolve).
    bool Placed() const { return _world && _body && !_pending; }

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btRigidBody> _body;           ///< kept while out of the world, for reuse
    std::unique_ptr<btCompoundShape> _compound;   ///< used when the body has several colliders or offset ones
    std::unique_ptr<PhysicsTag> _tag;
    PooledVector<Collider*> _colliders;  ///< solid colliders that are part of the body, in child order
    PooledVector<Collider*> _followers;  ///< triggers placed as their own objects that move with the body, in no order
    bool _kinematic = false;
    bool _useGravity = true;
    bool _pending = false;       ///< waiting to be placed in the world at the next resolve
    int _worldSlot = -1;         ///< index in the world's body list
    int _pendingSlot = -1;       ///< index in the world's list of bodies waiting to be placed
    bool _shapeDirty = false;    ///< colliders joined or left: rebuild the shape before the step
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    Vector3 _movePosition;
    Quaternion _moveRotation;
    Vector3 _pendingVelocityChange;   ///< impulses and velocity changes since the last step
    Vector3 _pendingAcceleration;     ///< forces and accelerations since the last step
    Vector3 _velocityBeforeStep;      ///< for the relative velocity of contacts
    Vector3 _storedVelocity;          ///< velocities set while out of the world
    Vector3 _storedAngularVelocity;
    float _appliedMass = -1.0f;
    float _appliedDrag = -1.0f;
    float _appliedAngularDrag = -1.0f;
    float _appliedStep = -1.0f;
    RigidbodyConstraints _appliedConstraints = RigidbodyConstraints::None;
    Vector3 _syncedPosition;          ///< the placement last exchanged with the transform
    Quaternion _syncedRotation;
    /// Where the Bullet body's origin sits in the object's rotated frame (world units): the
    /// centre of its only collider when it carries that collider's shape directly, else zero.
    Vector3 _shapeOffset;
};

} // namespace engine
