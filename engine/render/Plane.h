#pragma once
// A plane given by a unit normal and its signed distance from the origin: the points p with
// Dot(normal, p) + distance == 0. Points on the normal's side are in front of (above) it.
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0.0f; ///< world units

    constexpr Plane() = default;
    constexpr Plane(Vector3 unitNormal, float distance) : normal(unitNormal), distance(distance) {}
    /// The plane through point with the given normal (normalised here).
    Plane(Vector3 inNormal, Vector3 point);

    /// Signed distance in world units; positive on the normal's side.
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
};

} // namespace engine
