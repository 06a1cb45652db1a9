/*
 * Keeps a box's edge lengths and builds its Bullet shape from them. A size that passes the check
 * and differs is stored and marks the shape for rebuilding.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>


#include "engine/log/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// NaN fails these comparisons too, so it is refused.
bool Valid(Vector3 size) { return size.x > 0.0f && size.y > 0.0f && size.z > 0.0f; }
} // namespace

BoxCollider::BoxCollider(Vector3 size, Vector3 center) : Collider(center), _size(Vector3::One()) { SetSize(size); }

void BoxCollider::SetSize(Vector3 size) {
    if (!Valid(size)) {
        Log::Error("Box collider on '", gameObject->Name(), "' refuses size (", size.x, ", ", size.y, ", ", size.z,
                   "): every edge must be > 0");
        return;
    }
    if (size == _size) return;
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    // Bullet takes half extents: an edge of 2 at scale 3 gives 3.
    return std::make_unique<btBoxShape>(bullet::ToBt(Vector3::Scale(_size, scale) * 0.5f));
}

} // namespace engine
