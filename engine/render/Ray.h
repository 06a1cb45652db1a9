#pragma once
// A half line from an origin along a unit direction, in world space.
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward(); ///< unit length

    constexpr Ray() = default;
    /// direction is normalised here.
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

    /// The point distance world units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
