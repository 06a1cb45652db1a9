/*
 * Ties a component's life to its place in the physics world: waking makes the Bullet parts,
 * enabling registers, and disabling or destruction unregisters. Size and centre changes only mark
 * the shape dirty and tell the world, which does the rebuilding.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsTag.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
bool s_warnedNoWorld = false;
}

Collider::Collider(Vector3 center) : _center(center) {}

Collider::~Collider() {
    if (_world) _world->Unregister(this);
}

void Collider::SetCenter(Vector3 center) {
    if (center == _center) return;
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The stored body is used only once placement is settled; before that the parents are
    // searched.
    if (_world && !_pending) return _body;
    for (const Transform* t = transform; t; t = t->Parent()) {
        Rigidbody* body = t->gameObject->GetComponent<Rigidbody>();
        // A disabled body is passed over and the search goes on upwards.
        if (body && body->Enabled()) return body;
    }
    return nullptr;
}

Aabb Collider::Bounds() const {
    Vector3 scale = transform->LossyScale();
    // Mirrored objects have negative scale; a shape needs positive sizes, so -2 becomes 2.
    scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    std::unique_ptr<btCollisionShape> made;
    const btCollisionShape* shape = _shape.get();
    // A missing or outdated shape is replaced by a temporary one for this measurement, leaving the
    // stored shape untouched.
    if (!shape || _shapeDirty || scale != _appliedScale) {
        made = CreateShape(scale);
        shape = made.get();
    }
    btVector3 min, max;
    shape->getAabb(bullet::ToBt(transform->TransformPoint(_center), transform->Rotation()), min, max);
    return {bullet::FromBt(min), bullet::FromBt(max)};
}

void Collider::ShapeChanged() {
    // Set even outside a world, so that Bounds() stops using the old shape.
    _shapeDirty = true;
    if (_world) _world->MarkShapeDirty(this);
}

void Collider::Awake() { Prepare(); }

void Collider::Prepare() {
    if (!_tag) _tag = std::make_unique<PhysicsTag>();
    if (!_object) _object = std::make_unique<btCollisionObject>();
    // An existing shape is kept here, even a dirty one.
    if (!_shape) {
        const Vector3 scale = transform->LossyScale();
        _appliedScale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
        _shape = CreateShape(_appliedScale);
        _shape->setUserPointer(this);
        _shapeDirty = false;
    }
}

void Collider::OnEnable() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        if (!s_warnedNoWorld) Log::Warning("Collider on '", gameObject->Name(), "' has no physics world to join");
        // Shared by all colliders, so the warning appears once per run.
        s_warnedNoWorld = true;
        return;
    }
    world->Register(this);
}

void Collider::OnDisable() {
    if (_world) _world->Unregister(this);
}

} // namespace engine
