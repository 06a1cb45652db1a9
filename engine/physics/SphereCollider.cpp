/*
 * Supplies Bullet with a sphere of the collider's radius times the largest component of the
 * object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The field needs a value before SetRadius runs, because SetRadius compares the new radius with
// it.
SphereCollider::SphereCollider(float radius, Vector3 center) : Collider(center), _radius(0.5f) { SetRadius(radius); }

void SphereCollider::SetRadius(float radius) {
    // Written as a negation so that NaN is refused too.
    if (!(radius > 0.0f)) {
        Log::Error("Sphere collider on '", gameObject->Name(), "' refuses radius ", radius, ": it must be > 0");
        return;
    }
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    // A sphere cannot stretch per axis: radius 0.5 at scale (1, 3, 2) becomes 1.5.
    return std::make_unique<btSphereShape>(_radius * std::max(scale.x, std::max(scale.y, scale.z)));
}

bool SphereCollider::UpdateShape(btCollisionShape& shape, Vector3 scale) const {
    // Explosions grow their sphere every frame: resizing in place costs no allocation.
    static_cast<btSphereShape&>(shape).setUnscaledRadius(_radius * std::max(scale.x, std::max(scale.y, scale.z)));
    return true;
}

} // namespace engine
