/*
 * Routes each call by whether the body is placed in the Bullet world. While it is placed,
 * velocities, rotation and position are read from the Bullet body and velocity changes are written
 * to it. Otherwise velocities stay in stored fields and the placement comes from the transform.
 * Forces and moves never reach Bullet here: they collect in pending fields until the next step.
 * Enabling joins the current physics world, and disabling or destruction leaves it.
 */
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsTag.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {
constexpr float MIN_MASS = 1e-4f; ///< kilograms, as the world uses
// Shared by all bodies, so a scene without a world logs one warning instead of one per body.
bool s_warnedNoWorld = false;
} // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // The world's lists must drop this body before its members, the Bullet body among them, are
    // destroyed.
    if (_world) _world->Unregister(this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    constraints = freeze ? (constraints | RigidbodyConstraints::FreezeRotation)
                         : (constraints & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    // Pushes collected before the switch must not act after it.
    _pendingVelocityChange = _pendingAcceleration = Vector3::Zero();
    if (_world) _world->MarkBodyDirty(this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    if (Placed()) {
        // Bullet keeps gravity per body, so the change has to be written to it. A sleeping body
        // would not react until woken.
        _body->setGravity(ToBt(useGravity ? _world->Gravity() : Vector3::Zero()));
        _body->activate(true);
    }
}

Vector3 Rigidbody::Velocity() const {
    return Placed() ? FromBt(_body->getLinearVelocity()) : _storedVelocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!Placed()) {
        _storedVelocity = velocity;
        return;
    }
    if (_kinematic) return; // a kinematic body's velocity follows its moves
    // The factor scales each axis, so an axis with factor 0 loses its share: (3, 4, 0) times (1,
    // 0, 1) gives (3, 0, 0).
    _body->setLinearVelocity(ToBt(velocity) * _body->getLinearFactor());
    // Setting a velocity does not wake a Bullet body by itself. A zero velocity leaves a sleeper
    // asleep.
    if (velocity != Vector3::Zero()) _body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    return Placed() ? FromBt(_body->getAngularVelocity()) : _storedAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (!Placed()) {
        _storedAngularVelocity = velocity;
        return;
    }
    if (_kinematic) return;
    _body->setAngularVelocity(ToBt(velocity) * _body->getAngularFactor());
    if (velocity != Vector3::Zero()) _body->activate(true);
}

Vector3 Rigidbody::Position() const {
    if (!Placed()) return transform->Position();
    const btTransform& placement = _body->getWorldTransform();
    // The Bullet origin sits at the shape offset in the rotated frame, so the turned offset is
    // taken off. Unrotated, with offset (0, 1, 0) and origin (2, 5, 0), the result is (2, 4, 0).
    return FromBt(placement.getOrigin() - quatRotate(placement.getRotation(), ToBt(_shapeOffset)));
}

Quaternion Rigidbody::Rotation() const {
    return Placed() ? FromBt(_body->getWorldTransform().getRotation()) : transform->Rotation();
}

void Rigidbody::MovePosition(Vector3 position) {
    _movePosition = position;
    // The flag marks a request, since every position, zero included, is a valid target. A later
    // call replaces the earlier one.
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    _moveRotation = rotation;
    _hasMoveRotation = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_kinematic) return;
    // The floor keeps the division finite: a mass of 0 counts as 1e-4 and gives 10000.
    const float massInverse = 1.0f / std::max(mass, MIN_MASS);
    switch (mode) {
        // With mass 2, a Force of 10 adds 5 to the acceleration and an Impulse of 10 adds 5 to the
        // velocity change.
        case ForceMode::Force: _pendingAcceleration += force * massInverse; break;
        case ForceMode::Acceleration: _pendingAcceleration += force; break;
        case ForceMode::Impulse: _pendingVelocityChange += force * massInverse; break;
        case ForceMode::VelocityChange: _pendingVelocityChange += force; break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (_kinematic) return;
    const Vector3 centre = Position();
    const float distance = Vector3::Distance(centre, explosionPosition);
    // A radius of zero (or less) reaches everywhere at full force.
    float falloff = 1.0f;
    if (explosionRadius > 0.0f) {
        if (distance >= explosionRadius) return;
        // At distance 2 with radius 8 this is 1 - 0.25 = 0.75. The return above keeps it greater
        // than zero.
        falloff = 1.0f - distance / explosionRadius;
    }
    // Only the direction uses the lowered centre; the distance above is from the real one. For a
    // body at (3, 0, 0), an explosion at the origin and a modifier of 4, the direction is (0.6,
    // 0.8, 0).
    Vector3 direction = (centre - (explosionPosition - Vector3::Up() * upwardsModifier)).Normalized();
    // A body at the very centre has no direction away from it; it is thrown up.
    if (direction == Vector3::Zero()) direction = Vector3::Up();
    AddForce(direction * (explosionForce * falloff), mode);
}

bool Rigidbody::IsSleeping() const { return Placed() && !_body->isActive(); }

void Rigidbody::Sleep() {
    if (!Placed() || _kinematic) return;
    // Velocities are cleared first, or the body would carry on with its old motion when woken.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (Placed()) _body->activate(true);
}

void Rigidbody::OnEnable() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        if (!s_warnedNoWorld) Log::Warning("Rigidbody on '", gameObject->Name(), "' has no physics world to join");
        s_warnedNoWorld = true;
        return;
    }
    world->Register(this);
}

void Rigidbody::OnDisable() {
    // Null when OnEnable found no world to join.
    if (_world) _world->Unregister(this);
}

} // namespace engine
