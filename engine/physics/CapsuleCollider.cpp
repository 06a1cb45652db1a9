/*
 * Keeps a capsule's radius and full height, and converts them to Bullet's measure when a shape is
 * made. The two are checked separately, and their relation is settled only in CreateShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, Vector3 center)
    : Collider(center), _radius(0.5f), _height(2.0f) {
    // The members already hold valid defaults, so a refused argument leaves 0.5 or 2.
    SetRadius(radius);
    SetHeight(height);
}

void CapsuleCollider::SetRadius(float radius) {
    // Written as a negation so that NaN is refused as well.
    if (!(radius > 0.0f)) {
        Log::Error("Capsule collider on '", gameObject->Name(), "' refuses radius ", radius, ": it must be > 0");
        return;
    }
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!(height >= 0.0f)) {
        Log::Error("Capsule collider on '", gameObject->Name(), "' refuses height ", height, ": it must be >= 0");
        return;
    }
    if (height == _height) return;
    _height = height;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    // Radius 0.5 and height 2 at scale (2, 1, 1) give radius 1 and centre distance 0, a sphere.
    float radius = _radius * std::max(scale.x, scale.z);
    float height = _height * scale.y;
    // Bullet's capsule height is the distance between the two cap centres.
    return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
}

} // namespace engine
