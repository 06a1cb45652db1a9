#pragma once
// An axis-aligned box in world space (world units), e.g. the bounds of a collider.
#include "engine/math/Vector3.h"

namespace engine {

struct Aabb {
    Vector3 min;
    Vector3 max;

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    Vector3 Extents() const { return (max - min) * 0.5f; }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool Intersects(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
};

} // namespace engine
